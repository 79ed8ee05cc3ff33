/*
 * Dates sample log lines against a fixed day and compares the twelve-character stamp, which runs
 * year, month, day, hour, minute, second. The first table covers which lines are accepted and
 * which columns are copied, the second how the year is chosen. Both go through Dated, which starts
 * each line with a fresh stamp; the last test keeps one stamp across two lines instead.
 */
#include "log/opus_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::log {
namespace {

// The stamp of a line dated on the given day, or "rejected".
std::string Dated(const std::string& line, platform::LocalTime now) {
  LineStamp stamp;
  if (!DateOpusLine(line, OpusTodayFor(now), stamp)) return "rejected";
  return std::string(stamp.View());
}

constexpr platform::LocalTime MARCH_1991{1991, 3, 5, 7, 15, 2};
constexpr platform::LocalTime NEW_YEAR_2027{2027, 1, 5, 6, 0, 0};

// With today at 0305, the January and February lines stay in 91. The SEPT line shows two effects
// at once: 0905 is after today, so the year is 90, and the extra letter moves the time one column
// right, so the hour is read as " 2", the minute as ":5" and the second as ":5".
TEST(OpusLinesTest, DatesEntryLines) {
  static const struct {
    const char* name;
    const char* line;
    platform::LocalTime now;
    const char* stamp;
  } cases[] = {
      {"entry line", "> 05 JAN 23:59:59 RA   Ann Walker on-line at 2400 baud", MARCH_1991,
       "910105235959"},
      {"month in mixed case", "> 14 Jan 08:05:30 RA   Exec door TW2002 (node 1)", MARCH_1991,
       "910114080530"},
      {"lower case throughout", "> 28 feb 12:00:01 el01 exec door lord", MARCH_1991,
       "910228120001"},
      {"day of a space and a digit", ">  5 Feb 09:10:11 RA   Exec door BRE", MARCH_1991,
       "9102 5091011"},
      {"columns are not checked", "> 3x Feb 2a:b0:c1 RA   Exec door BRE", MARCH_1991,
       "91023X2AB0C1"},
      {"today", "> 05 Mar 07:15:02 RA   User off-line", MARCH_1991, "910305071502"},
      {"unknown month", "> 05 JNA 23:59:59 RA   Exec door TW2002 (node 1)", MARCH_1991, "rejected"},
      {"only columns 6-8 hold the month", "> 05 SEPT 23:59:59 RA Exec door TW2002 (node 1)",
       MARCH_1991, "900905 2:5:5"},
      {"other flag", "+ 05 Jan 23:59:59 RA   Exec door TW2002 (node 1)", MARCH_1991, "rejected"},
      {"flag after a space", " > 05 Jan 23:59:59 RA  Exec door TW2002 (node 1)", MARCH_1991,
       "rejected"},
      {"25 characters", "> 05 Jan 23:59:59 RA   Ab", MARCH_1991, "rejected"},
      {"26 characters", "> 05 Jan 23:59:59 RA   Abc", MARCH_1991, "910105235959"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dated(c.line, c.now), c.stamp) << c.name;
}

// A line whose month and day lie after today's belongs to last year.
TEST(OpusLinesTest, YearAcrossTheNewYear) {
  // The month and day are compared as text, not as numbers. Against "0105", "01 6" is smaller
  // because a space sorts before "0", so the line keeps this year although its day is 6; "010A" is
  // greater because "A" sorts after "5". An equal month and day counts as this year.
  static const struct {
    const char* name;
    const char* line;
    platform::LocalTime now;
    const char* stamp;
  } cases[] = {
      {"december line read in january", "> 31 Dec 23:00:00 RA   Exec door LORD", NEW_YEAR_2027,
       "261231230000"},
      {"today is this year", "> 05 Jan 05:59:59 RA   Exec door LORD", NEW_YEAR_2027,
       "270105055959"},
      {"tomorrow is last year", "> 06 Jan 00:00:00 RA   Exec door LORD", NEW_YEAR_2027,
       "260106000000"},
      {"earlier this month", "> 01 Jan 00:00:00 RA   Exec door LORD", NEW_YEAR_2027,
       "270101000000"},
      {"space day sorts before today", ">  6 Jan 00:00:00 RA   Exec door LORD", NEW_YEAR_2027,
       "2701 6000000"},
      {"letter day sorts after today", "> 0A Jan 00:00:00 RA   Exec door LORD", NEW_YEAR_2027,
       "26010A000000"},
      {"century turn",
       "> 31 Dec 23:00:00 RA   Exec door LORD",
       {2000, 1, 1, 0, 0, 0},
       "991231230000"},
      {"last day of the year",
       "> 31 Dec 23:00:00 RA   Exec door LORD",
       {2026, 12, 31, 0, 0, 0},
       "261231230000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dated(c.line, c.now), c.stamp) << c.name;
}

TEST(OpusLinesTest, RejectedLineLeavesTheStamp) {
  LineStamp stamp;
  OpusToday today = OpusTodayFor(MARCH_1991);
  ASSERT_TRUE(DateOpusLine("> 05 Jan 23:59:59 RA   Exec door LORD", today, stamp));
  // The second line has another day, so a stamp written before the month was checked would show
  // here as 06.
  EXPECT_FALSE(DateOpusLine("> 06 Jam 23:59:59 RA   Exec door LORD", today, stamp));
  EXPECT_EQ(stamp.View(), "910105235959");
}

}  // namespace
}  // namespace zorvand::log
