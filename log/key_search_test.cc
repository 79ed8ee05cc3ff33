#include "log/key_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/text_utils.h"

namespace zorvand::log {
namespace {

int FirstPosition(std::string_view line, std::string_view key) {
  std::size_t at = line.find(key);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void AgreesWithAPlainSearch(platform::Tuning tuning);
void AgreesForTextsOfThreeOrMore(platform::Tuning tuning);

// Searches line as the line reader hands it out: followed by bytes of no
// account, here ones that would match if they were read.
void Search(KeySearch& search, const std::string& line, char padding = 'a') {
  std::string padded = line + std::string(KeySearch::SEARCH_PADDING, padding);
  search.SearchRaising(std::string_view(padded.data(), line.size()));
}

// The line with some letters lowered must give every text where the line
// itself does.
template <typename Random>
void ExpectSameWhenRaising(KeySearch& search, const std::string& line,
                           const std::vector<std::string>& keys, const std::vector<int>& numbers,
                           Random& random, const std::string& label) {
  std::string lowered = line;
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z' && random() % 2) c = static_cast<char>(c + 32);
  }
  Search(search, lowered);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    ASSERT_EQ(search.Position(numbers[k]), FirstPosition(line, keys[k]))
        << label << " raising [" << lowered << "] key [" << keys[k] << "]";
  }
}

TEST(KeySearchTest, FindsFirstOccurrences) {
  KeySearch search;
  const std::vector<std::string> keys = {"ON-LINE", "ON-LINE ", "USER OFF-LINE", "BACK", "TW2002",
                                         "TW",      "2",        " TW",           "E"};
  std::vector<int> numbers;
  for (const std::string& key : keys) numbers.push_back(search.Add(key));
  EXPECT_EQ(search.Add("TW2002"), numbers[4]) << "an equal text keeps its number";

  static const char* const lines[] = {
      "> 14 JAN 08:05:30 RA   ANN WALKER ON-LINE AT 2400 BAUD",
      "+ 14 JAN 08:31:02 RA   ANN WALKER BACK ON-LINE",
      "> 14 JAN 08:40:55 RA   USER OFF-LINE ON-LINE ON-LINE",
      "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 TW2002 (NODE 1)",
      "TWTW2TW200TW2002",
      "E",
      "",
      "2",
  };
  for (const char* line : lines) {
    Search(search, line, 'E');
    for (std::size_t k = 0; k < keys.size(); ++k) {
      EXPECT_EQ(search.Position(numbers[k]), FirstPosition(line, keys[k]))
          << "[" << line << "] key [" << keys[k] << "]";
    }
  }
}

// Against a plain search, over many lines built from the keys' own pieces,
// so that partial and overlapping matches are common; every form of the pass
// that this build holds and this processor runs.
TEST(KeySearchTest, AgreesWithAPlainSearch) {
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (platform::CanRun(tuning)) AgreesWithAPlainSearch(tuning);
  }
}

void AgreesWithAPlainSearch(platform::Tuning tuning) {
  SCOPED_TRACE(platform::TuningName(tuning));
  std::mt19937 random(20261219);
  const std::string pieces[] = {"ON-",   "LINE", " ",  "BACK",   "BA",       "USER OFF",
                                "-LINE", "LORD", "LO", "\xDB",   "\xDB\xDB", "Z",
                                "GWAR",  "G",    "1",  "USURPER"};
  auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  for (int round = 0; round < 200; ++round) {
    KeySearch search(tuning);
    std::vector<std::string> keys;
    std::vector<int> numbers;
    for (int k = 0; k < 1 + static_cast<int>(random() % 30); ++k) {
      std::string key = piece();
      if (random() % 2) key += piece();
      keys.push_back(key.substr(0, 40));
      numbers.push_back(search.Add(keys.back()));
    }
    for (int l = 0; l < 20; ++l) {
      std::string line;
      while (line.size() < random() % 255) line += piece();
      line = line.substr(0, 255);
      Search(search, line, '2');
      std::set<int> expectedFound;
      for (std::size_t k = 0; k < keys.size(); ++k) {
        ASSERT_EQ(search.Position(numbers[k]), FirstPosition(line, keys[k]))
            << "round " << round << " [" << line << "] key [" << keys[k] << "]";
        if (FirstPosition(line, keys[k]) > 0) expectedFound.insert(numbers[k]);
      }
      std::vector<int> found(search.Found().begin(), search.Found().end());
      ASSERT_EQ(std::set<int>(found.begin(), found.end()), expectedFound) << "[" << line << "]";
      ASSERT_EQ(found.size(), expectedFound.size()) << "found twice: [" << line << "]";
      for (std::size_t f = 1; f < found.size(); ++f) {
        ASSERT_LE(search.Position(found[f - 1]), search.Position(found[f])) << "[" << line << "]";
        if (search.Position(found[f - 1]) == search.Position(found[f])) {
          ASSERT_LT(found[f - 1], found[f]) << "same position, by number: [" << line << "]";
        }
      }
      ExpectSameWhenRaising(search, line, keys, numbers, random, "round " + std::to_string(round));
    }
  }
}

// The same with texts of three characters or more only, as door keys and
// the markers are: texts of four or more are found from their characters at
// even positions, texts of three are compared at every position, and a set
// with more than MAX_THREES of three is searched position by position.
// Lines of every length up to 70 (blocks of positions end everywhere) and
// longer ones.
TEST(KeySearchTest, AgreesWithAPlainSearchForTextsOfThreeOrMore) {
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (platform::CanRun(tuning)) AgreesForTextsOfThreeOrMore(tuning);
  }
}

void AgreesForTextsOfThreeOrMore(platform::Tuning tuning) {
  SCOPED_TRACE(platform::TuningName(tuning));
  static const struct {
    const char* name;
    std::size_t shortest;  // texts are made at least this long
    int threesAdded;       // this many different texts of three are added besides
  } cases[] = {
      {"four or more", 4, 0},
      {"three or more", 3, 0},
      {"as many texts of three as compared", 4, KeySearch::MAX_THREES},
      {"more texts of three than compared", 4, KeySearch::MAX_THREES + 1},
  };
  std::mt19937 random(20261221);
  const std::string pieces[] = {"ON-",   "LINE", " ",  "BACK",    "BA",  "USER OFF",
                                "-LINE", "LORD", "LO", "\xDB",    "BRE", "Z",
                                "GWAR",  "G",    "1",  "ON-LINE "};
  auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  for (const auto& c : cases) {
    for (int round = 0; round < 150; ++round) {
      KeySearch search(tuning);
      std::vector<std::string> keys;
      for (int k = 0; k < c.threesAdded; ++k) {
        keys.push_back({static_cast<char>('A' + k), 'O', static_cast<char>('N' + round % 3)});
      }
      for (int k = 0; k < 1 + static_cast<int>(random() % 40); ++k) {
        std::string key = piece();
        while (key.size() < c.shortest) key += piece();
        keys.push_back(key.substr(0, 40));
      }
      std::vector<int> numbers;
      for (const std::string& key : keys) numbers.push_back(search.Add(key));
      for (int l = 0; l < 30; ++l) {
        std::size_t length = l < 20 ? random() % 71 : random() % 256;
        std::string line;
        while (line.size() < length) line += piece();
        line = line.substr(0, length);
        Search(search, line, 'G');
        int found = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
          ASSERT_EQ(search.Position(numbers[k]), FirstPosition(line, keys[k]))
              << c.name << ", round " << round << " [" << line << "] key [" << keys[k] << "]";
          bool first =
              std::find(numbers.begin(), numbers.begin() + k, numbers[k]) == numbers.begin() + k;
          found += first && FirstPosition(line, keys[k]) > 0;
        }
        ASSERT_EQ(static_cast<int>(search.Found().size()), found) << c.name << " [" << line << "]";
        for (std::size_t f = 1; f < search.Found().size(); ++f) {
          ASSERT_LE(search.Position(search.Found()[f - 1]), search.Position(search.Found()[f]))
              << c.name << " [" << line << "]";
        }
        ExpectSameWhenRaising(search, line, keys, numbers, random, c.name);
      }
    }
  }
}

// Whether a text can begin within a line's first columns of a form (a "9"
// any digit), as the search compares, raised.
TEST(KeySearchTest, TellsWhetherATextCanBeginWithinAForm) {
  static const struct {
    const char* key;
    const char* form;
    bool none;
  } cases[] = {
      {"LORD", "> 99:99:99  ", true},       {"lord", "> 99 DEC 99:99:99 ", true},
      {" DOOR", "> 99:99:99  ", false},   // at the last space, into the text
      {"12:", "> 99:99:99  ", false},     // in the time
      {"0  BOB", "> 99:99:99  ", false},  // the last digit and on
      {"DEC", "> 99 DEC 99:99:99 ", false}, {"dec", "> 99 DEC 99:99:99 ", false},  // raised
      {"DEC", "> 99:99:99  ", true},        {"> ", "> 99:99:99  ", false},
      {">X", "> 99:99:99  ", true},
  };
  for (const auto& c : cases) {
    KeySearch search;
    search.Add("ON-LINE");
    search.Add(core::UpperCase(c.key).View());
    EXPECT_EQ(search.NoneBeginsWithin(c.form), c.none) << c.key << " in " << c.form;
  }
}

// Where no text can begin before a place, the search from there finds
// what the whole search finds, in every form.
TEST(KeySearchTest, ASearchFromAPlaceFindsWhatTheWholeSearchFinds) {
  std::mt19937 random(27);
  const std::vector<std::string> keys = {"ON-LINE", "ON-LINE ", "USER OFF-LINE", "BACK",
                                         "TW2002",  "LORD",     "BRE",           "A"};
  const char* const pieces[] = {"ON-", "LINE", " ", "BACK", "TW2002", "LO", "RD", "BRE", "a", "x"};
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (!platform::CanRun(tuning)) continue;
    KeySearch search(tuning);
    std::vector<int> numbers;
    for (const std::string& key : keys) numbers.push_back(search.Add(key));
    ASSERT_TRUE(search.NoneBeginsWithin("> 99:99:99  "));
    for (int round = 0; round < 500; ++round) {
      std::string line = "> 0" + std::to_string(round % 10) + ":05:30  ";
      while (line.size() < 12 + random() % 80) line += pieces[random() % std::size(pieces)];
      std::string padded = line + std::string(KeySearch::SEARCH_PADDING, 'a');
      search.SearchRaising(std::string_view(padded.data(), line.size()), 12);
      std::string raised(core::UpperCase(line).View());
      for (std::size_t k = 0; k < keys.size(); ++k) {
        ASSERT_EQ(search.Position(numbers[k]), FirstPosition(raised, keys[k]))
            << platform::TuningName(tuning) << " [" << line << "] key [" << keys[k] << "]";
      }
    }
  }
}

// A line searched again, by the same search among others, finds what it
// found the first time, and what a search of its own finds: lines that
// differ only after their end (in the padding), only before where the
// search starts, in case, or past the characters a look-up compares; a
// line with more texts than a line remembered keeps.
TEST(KeySearchTest, ALineSearchedAgainFindsWhatItFound) {
  const std::vector<std::string> keys = {"ON-LINE", "ON-LINE ", "USER OFF-LINE", "BACK",
                                         "TW2002",  "LORD",     "BRE",           "BAUD"};
  const std::string sixty(60, 'x');
  const struct {
    std::string line;
    std::size_t from;
    char padding;
  } lines[] = {
      {"> 08:05:30  Ann Walker on-line at 2400 baud", 12, 'a'},
      {"> 08:05:30  Ann Walker on-line at 2400 baud", 12, 'B'},  // other padding
      {"> 09:15:00  Ann Walker on-line at 2400 baud", 12, 'a'},  // other stamp
      {"> 08:05:30  Ann Walker on-line at 2400 baud", 11, 'a'},  // from one before
      {"> 08:05:30  ANN WALKER ON-LINE AT 2400 BAUD", 12, 'a'},  // raised
      {"> 08:05:30  Ann Walker on-line at 2400 bau", 12, 'd'},   // the last one in the padding
      {"> 08:05:30  Executing door TW2002", 12, 'a'},
      {"> 08:05:30 Executing door TW2002", 11, 'a'},  // the same from where it starts
      {"> 08:05:30  Executing door TW200", 12, '2'},
      {"> 08:05:30  " + sixty + "LORD", 12, 'a'},   // 64 from the start
      {"> 08:05:30  " + sixty + "LORDx", 12, 'a'},  // 65: searched each time
      {"> 08:05:30  " + sixty + "LORx", 12, 'D'},
      {"> 08:05:30  BAUD BRE LORD TW2002 BACK USER OFF-LINE ON-LINE", 12, 'a'},  // seven
      {"> 08:05:30  BAUD BRE LORD TW2002 BACK ON-LINE USER OFF-LINE", 12, 'a'},  // eight
      {"> 08:05:30  BAUD BRE LORD TW2002 BACK ON-LINE USER OFF-LINEx", 12, 'a'},
      {"> 08:05:30  ", 12, 'a'},   // nothing after from
      {"> 08:05:30  B", 12, 'a'},  // one character
  };
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (!platform::CanRun(tuning)) continue;
    for (bool many : {false, true}) {
      KeySearch again(tuning);
      if (many) again.RememberManyLines();
      std::vector<int> numbers;
      for (const std::string& key : keys) numbers.push_back(again.Add(key));
      for (int round = 0; round < 3; ++round) {
        for (const auto& c : lines) {
          std::string padded = c.line + std::string(KeySearch::SEARCH_PADDING, c.padding);
          std::string_view line(padded.data(), c.line.size());
          KeySearch alone(tuning);
          for (const std::string& key : keys) alone.Add(key);
          alone.SearchRaising(line, c.from);
          again.SearchRaising(line, c.from);
          std::string label = std::string(platform::TuningName(tuning)) +
                              (many ? " many lines" : "") + " round " + std::to_string(round) +
                              " [" + c.line + "] from " + std::to_string(c.from);
          ASSERT_EQ(std::vector<std::int16_t>(again.Found().begin(), again.Found().end()),
                    std::vector<std::int16_t>(alone.Found().begin(), alone.Found().end()))
              << label;
          std::string raised(core::UpperCase(c.line).View());
          for (std::size_t k = 0; k < keys.size(); ++k) {
            int first = FirstPosition(raised.substr(c.from), keys[k]);
            ASSERT_EQ(again.Position(numbers[k]), first == 0 ? 0 : first + static_cast<int>(c.from))
                << label << " key [" << keys[k] << "]";
          }
        }
      }
    }
  }
}

// A text added after lines were searched is found in them when they come
// again.
TEST(KeySearchTest, ATextAddedAfterASearchIsFoundInTheLinesSearched) {
  KeySearch search;
  search.Add("ON-LINE");
  const std::string line = "> 08:05:30  Executing door TW2002";
  Search(search, line);
  int tw = search.Add("TW2002");
  Search(search, line);
  EXPECT_EQ(search.Position(tw), FirstPosition(core::UpperCase(line).View(), "TW2002"));
}

}  // namespace
}  // namespace zorvand::log
