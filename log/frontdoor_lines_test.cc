/*
 * Runs lists of front door log lines through DateFrontDoorLine in order and compares the stamps,
 * twelve characters of year, month, day and time, with the expected ones. A header gives no stamp
 * but sets the carried date, which the entries after it take and which moves on a day when their
 * times pass midnight. So each result depends on the lines before it, and DatedInTurn holds the
 * one date they share. The last two tests take their expected values from PlainSeconds, a slow
 * reading of the clock pair by pair.
 */
#include "log/frontdoor_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace zorvand::log {
namespace {

// The stamp of each line in turn, or "rejected", dated with one carried date
// from an empty start, as a scan dates them.
std::vector<std::string> DatedInTurn(const std::vector<std::string>& lines) {
  HeaderDate carried;
  std::vector<std::string> stamps;
  for (const std::string& line : lines) {
    LineStamp stamp;
    // The call in the condition fills stamp before View is read, and the characters are copied out
    // because stamp ends with this turn of the loop.
    stamps.push_back(DateFrontDoorLine(line, carried, stamp) ? std::string(stamp.View())
                                                             : "rejected");
  }
  return stamps;
}

// The time of day as each two characters give it, one pair after another.
std::int32_t PlainSeconds(const std::string& clock) {
  // Characters 2 and 5, where the colons stand, are not looked at, so whatever is there changes
  // nothing. clock must have at least eight characters.
  int hour = frontdoor_parts::TwoDigits(clock[0], clock[1]);
  int minute = frontdoor_parts::TwoDigits(clock[3], clock[4]);
  int second = frontdoor_parts::TwoDigits(clock[6], clock[7]);
  // One pair that is no number spoils the whole time; -1 cannot be mistaken for a time, as the sum
  // below is zero or more.
  if (hour < 0 || minute < 0 || second < 0) return -1;
  // No range is checked: 99:99:99 gives 356400 + 5940 + 99 = 362439.
  return hour * 3600 + minute * 60 + second;
}

// The cases of 25 and 26 characters fix the shortest line taken: a header of 25 leaves the older
// date standing, one of 26 sets it. Time characters are copied raised and unchecked, so 2a:0b:c3
// under 31 Dec 95 gives 9512312A0BC3. An unknown month drops the date, so entries are rejected
// rather than given the day before.
TEST(FrontDoorLinesTest, DatesEntriesFromTheLastHeader) {
  static const struct {
    const char* name;
    std::vector<std::string> lines;
    // One for each of lines, headers included, since DatedInTurn adds a result for a rejected line
    // too.
    std::vector<std::string> stamps;
  } cases[] = {
      {"entry after a header",
       {"----------  Mon 14 Jan 91, RA 2.02 line #1",
        "> 08:05:30  Ann Walker on-line at 2400 baud"},
       {"rejected", "910114080530"}},
      {"entries before the first header",
       {"> 08:05:30  Ann Walker on-line at 2400 baud", "> 08:06:10  Exec door TW2002 (node 1)",
        "----------  Mon 14 Jan 91, RA 2.02 line #1", "> 08:06:10  Exec door TW2002 (node 1)"},
       {"rejected", "rejected", "rejected", "910114080610"}},
      {"header of 25 characters changes nothing",
       {"----------  Mon 14 Jan 91, RA 2.02 line #1", "----------  Tue 15 Jan 91",
        "> 00:10:00  Exec door LORD in the small hours"},
       {"rejected", "rejected", "910114001000"}},
      {"unknown month until the next known one",
       {"----------  Mon 14 Jan 91, RA 2.02 line #1", "----------  Tue 15 Jnx 91, RA 2.02 line #1",
        "> 08:06:10  Exec door TW2002 (node 1)", "----------  Wed 16 jan 91, RA 2.02 line #1",
        "> 08:06:10  Exec door TW2002 (node 1)"},
       {"rejected", "rejected", "rejected", "rejected", "910116080610"}},
      {"header holding a marker and a key is never dated",
       {"----------  Mon 14 Jan 91, ON-LINE TW2002 RA 2.02",
        "> 08:06:10  Exec door TW2002 (node 1)"},
       {"rejected", "910114080610"}},
      {"other flags and a time with a space",
       {"----------  Sun 31 Dec 95, RA 2.02 line #2", "+ 23:59:59  Ann Walker back on-line now",
        ">  9:05:01  Exec door BRE for a while", "> 2a:0b:c3  Exec door BRE for a while"},
       {"rejected", "rejected", "951231 90501", "9512312A0BC3"}},
      {"header columns are not checked",
       {"----------  Mon x4 Feb 9y, RA 2.02 line #1", "> 08:06:10  Exec door TW2002 (node 1)"},
       {"rejected", "9Y02X4080610"}},
      {"line of 26 characters",
       {"----------  Mon 14 Jan 91,", "> 08:06:10  Exec door TW20"},
       {"rejected", "910114080610"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DatedInTurn(c.lines), c.stamps) << c.name;
}

// From 23:55:00 (86100 seconds) to 00:10:00 (600) is a step back of 85500, more than the 43200 of
// twelve hours, so the day moves on; 00:40:00 then goes forward and stays on that day. A header,
// or a time that is not digits, also clears the time compared with: after 0x:01:00, the entry at
// 00:02:00 keeps the 14th although 23:59:00 came earlier.
TEST(FrontDoorLinesTest, EntriesAfterMidnightOfTheirSessionAreOnTheNextDay) {
  static const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> stamps;
  } cases[] = {
      {"over the turn of the year",
       {"----------  Thu 31 Dec 26, RA 2.02 line #1", "> 23:55:00  Bob Martin on-line at 2400 baud",
        "> 00:10:00  Exec door TW2002 (node 1)", "> 00:40:00  Bob Martin back on-line"},
       {"rejected", "261231235500", "270101001000", "270101004000"}},
      {"leap day",
       {"----------  Mon 28 Feb 28, RA 2.02 line #1", "> 23:50:00  Bob Martin on-line at 2400 baud",
        "> 00:05:00  Exec door LORD (node 1)"},
       {"rejected", "280228235000", "280229000500"}},
      {"end of February in a common year",
       {"----------  Sun 28 Feb 27, RA 2.02 line #1", "> 23:50:00  Bob Martin on-line at 2400 baud",
        "> 00:05:00  Exec door LORD (node 1)"},
       {"rejected", "270228235000", "270301000500"}},
      {"1999 into 2000",
       {"----------  Fri 31 Dec 99, RA 2.02 line #1", "> 23:50:00  Bob Martin on-line at 2400 baud",
        "> 00:05:00  Exec door LORD (node 1)"},
       {"rejected", "991231235000", "000101000500"}},
      {"a small step back is no midnight",
       {"----------  Mon 14 Jan 91, RA 2.02 line #1", "> 10:00:05  Exec door LORD (node 1)",
        "> 10:00:01  Exec door BRE (node 1) logged late"},
       {"rejected", "910114100005", "910114100001"}},
      {"a new header starts the day afresh",
       {"----------  Mon 14 Jan 91, RA 2.02 line #1", "> 23:59:00  Exec door LORD (node 1)",
        "----------  Tue 15 Jan 91, RA 2.02 line #1", "> 00:01:00  Exec door BRE (node 1)"},
       {"rejected", "910114235900", "rejected", "910115000100"}},
      {"a time that is not digits leaves the date",
       {"----------  Mon 14 Jan 91, RA 2.02 line #1", "> 23:59:00  Exec door LORD (node 1)",
        "> 0x:01:00  Exec door BRE (node 1)", "> 00:02:00  Exec door BRE (node 1)"},
       {"rejected", "910114235900", "9101140X0100", "910114000200"}},
      {"a header day that is not digits stays",
       {"----------  Mon 3x Jan 91, RA 2.02 line #1", "> 23:59:00  Exec door LORD (node 1)",
        "> 00:02:00  Exec door BRE (node 1)"},
       {"rejected", "91013X235900", "91013X000200"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DatedInTurn(c.lines), c.stamps) << c.name;
}

TEST(FrontDoorLinesTest, HeaderSetsTheCarriedParts) {
  HeaderDate carried;
  LineStamp stamp;
  EXPECT_FALSE(DateFrontDoorLine("> 08:05:30  Ann Walker on-line at 2400 baud", carried, stamp));
  EXPECT_FALSE(carried.Known());
  EXPECT_EQ(carried.Month(), 0);
  // False even though the header is taken: the result tells whether the line got a stamp, not
  // whether it changed the carried date.
  EXPECT_FALSE(DateFrontDoorLine("----------  Thu 07 Nov 91, RA 2.02 line #1", carried, stamp));
  EXPECT_TRUE(carried.Known());
  // Day and year are kept as the header's characters, leading zero included, while the month
  // becomes a number, with 0 for none.
  EXPECT_EQ(carried.Day(), "07");
  EXPECT_EQ(carried.Year(), "91");
  EXPECT_EQ(carried.Month(), 11);
  EXPECT_FALSE(DateFrontDoorLine("----------  Thu 07 Xov 91, RA 2.02 line #1", carried, stamp));
  EXPECT_FALSE(carried.Known()) << "a month that is no month name";
}

// Random runs of entries whose times jump about the day, some with a space
// for a tens digit or a character that is no digit: the day moves on exactly
// where the times, read one pair of digits at a time, step back by more than
// twelve hours.
TEST(FrontDoorLinesTest, MidnightsAgreeWithAPlainReadingOfTheTimes) {
  // A fixed seed, so a failing round comes again when the same build is run.
  std::mt19937 random(20261220);
  auto twoDigits = [&random](int limit) {
    int value = static_cast<int>(random() % limit);
    std::string text = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    // A 7 is written "07" or, about one time in four, " 7".
    if (text[0] == '0' && random() % 4 == 0) text[0] = ' ';
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> lines = {"----------  Thu 01 Jan 26, RA 2.02 line #1"};
    std::vector<std::string> expected = {"rejected"};
    int midnights = 0;
    std::int32_t last = -1;
    for (int entry = 0; entry < 20; ++entry) {
      std::string clock = twoDigits(24) + ":" + twoDigits(60) + ":" + twoDigits(60);
      // The place may be a colon, which must alter neither the stamp nor the day. The characters
      // ":" and "/" are the neighbours of the digits in ASCII, and a "9" may make an hour such as
      // 93.
      if (random() % 10 == 0) clock[random() % clock.size()] = "x:/ 9"[random() % 5];
      std::int32_t seconds = PlainSeconds(clock);
      // Exactly twelve hours back is no midnight. The first entry has nothing before it, so at
      // most 19 are counted and the day stays within January, which lets the date be printed
      // without a calendar.
      if (seconds >= 0 && last >= 0 && last - seconds > 12 * 3600) ++midnights;
      // Also set when the time could not be read: the -1 keeps the next entry from being compared
      // with an older one.
      last = seconds;
      lines.push_back("> " + clock + "  Exec door LORD (node 1)");
      char date[16];
      std::snprintf(date, sizeof date, "2601%02d", 1 + midnights);
      std::string raised = clock;
      for (char& c : raised) c = Raised(c);
      // The three pairs without their colons, as the stamp holds them.
      expected.push_back(date + raised.substr(0, 2) + raised.substr(3, 2) + raised.substr(6, 2));
    }
    ASSERT_EQ(DatedInTurn(lines), expected) << "round " << round;
  }
}

// Every time of "HH:MM:SS" up to 99:99:99 and random ones with a space, a
// letter, a high byte or a neighbour of the digits in any place.
TEST(FrontDoorLinesTest, SecondsOfDayTakesAllDigitsAtOnce) {
  auto seconds = [](const std::string& clock) {
    return frontdoor_parts::SecondsOfDay(EightCharacters(clock.data()));
  };
  // 7 shares no factor with 10, so every digit takes all its values, and 999999 is a multiple of
  // 7, so 99:99:99 is reached.
  for (int time = 0; time < 1000000; time += 7) {
    char clock[9];
    // 80507 becomes 08:05:07.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", time / 10000, time / 100 % 100,
                  time % 100);
    ASSERT_EQ(seconds(clock), PlainSeconds(clock)) << clock;
  }
  std::mt19937 random(20261222);
  // '\xB9' is '9' with its high bit set, which would pass for a digit if that bit were dropped.
  const char characters[] = {'0', '5', '9', ' ', ':', '/', ';', 'A', 'o', '\x80', '\xB9', '\0'};
  for (int round = 0; round < 200000; ++round) {
    std::string clock = "00:00:00";
    for (char& c : clock) {
      // A digit's place still holds a digit in three cases of four, so about 18 rounds in 100 keep
      // all six and both outcomes are tested. A '\0' does not shorten the string, as it is written
      // in place.
      if (random() % 3 == 0) c = characters[random() % std::size(characters)];
    }
    ASSERT_EQ(seconds(clock), PlainSeconds(clock)) << "[" << clock << "]";
  }
}

}  // namespace
}  // namespace zorvand::log
