#include "log/key_search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace zorvand::log {
namespace {

int FirstPosition(std::string_view line, std::string_view key) {
  std::size_t at = line.find(key);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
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
    search.Search(line);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      EXPECT_EQ(search.Position(numbers[k]), FirstPosition(line, keys[k]))
          << "[" << line << "] key [" << keys[k] << "]";
    }
  }
}

// Against a plain search, over many lines built from the keys' own pieces,
// so that partial and overlapping matches are common.
TEST(KeySearchTest, AgreesWithAPlainSearch) {
  std::mt19937 random(20261219);
  const std::string pieces[] = {"ON-",   "LINE", " ",  "BACK",   "BA",       "USER OFF",
                                "-LINE", "LORD", "LO", "\xDB",   "\xDB\xDB", "Z",
                                "GWAR",  "G",    "1",  "USURPER"};
  auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  for (int round = 0; round < 200; ++round) {
    KeySearch search;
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
      search.Search(line);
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
      }
    }
  }
}

}  // namespace
}  // namespace zorvand::log
