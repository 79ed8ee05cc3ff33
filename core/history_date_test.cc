/*
 * Checks the calendar of HistoryDate, which computes its day counts by its own arithmetic. Fixed
 * dates pin the count to known values, and a walk over consecutive days checks that both
 * directions agree. The ISO texts are tested both ways.
 */
#include "core/history_date.h"

#include <gtest/gtest.h>

namespace zorvand::core {
namespace {

TEST(HistoryDateTest, TwoDigitYearsReadAsTheAveragesReadThem) {
  static const struct {
    int TwoDigits;
    int Year;
  } cases[] = {{0, 2000}, {26, 2026}, {79, 2079}, {80, 1980}, {91, 1991}, {99, 1999}};
  for (const auto& c : cases) EXPECT_EQ(FullYearOfTwoDigits(c.TwoDigits), c.Year) << c.TwoDigits;
}

TEST(HistoryDateTest, RealDates) {
  static const struct {
    HistoryDate Date;
    bool Real;
  } cases[] = {
      {{2026, 12, 31}, true}, {{2024, 2, 29}, true},  {{2000, 2, 29}, true},
      {{1900, 2, 29}, false}, {{2026, 2, 29}, false}, {{2026, 4, 31}, false},
      {{2026, 13, 1}, false}, {{2026, 0, 1}, false},  {{2026, 1, 0}, false},
      {{0, 1, 1}, false},     {{10000, 1, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRealDate(c.Date), c.Real) << IsoDateText(c.Date);
  }
}

TEST(HistoryDateTest, ConsecutiveDaysHaveConsecutiveCounts) {
  EXPECT_EQ(DayCount({1970, 1, 1}), 0);
  // These two days lie in different 400-year eras, as the count starts its years in March: 28
  // February 2000 still belongs to 1999.
  EXPECT_EQ(DayCount({2000, 3, 1}) - DayCount({2000, 2, 28}), 2);  // a leap day between
  EXPECT_EQ(DayCount({2100, 3, 1}) - DayCount({2100, 2, 28}), 1);
  EXPECT_EQ(DayCount({2027, 1, 1}) - DayCount({2026, 12, 31}), 1);
  // By the formula: era 4, year 391 of it and day 4 from 1 March give 584388 + 142813 - 719468 =
  // 7733.
  EXPECT_EQ(DayCount({1991, 3, 5}), 7733);
  // Walking every day of two centuries, the count goes up by one each day,
  // and the date of each count is the day.
  HistoryDate date{1899, 1, 1};
  std::int64_t count = DayCount(date);
  while (date.Year < 2180) {
    ++date.Day;
    // DayCount needs a real date, so the month and then the year are carried before it is called.
    if (!IsRealDate(date)) date = {date.Year, date.Month + 1, 1};
    if (!IsRealDate(date)) date = {date.Year + 1, 1, 1};
    ASSERT_EQ(DayCount(date), ++count) << IsoDateText(date);
    ASSERT_EQ(DateOfDayCount(count), date) << IsoDateText(date);
  }
}

TEST(HistoryDateTest, IsoDateTexts) {
  EXPECT_EQ(IsoDateText({2026, 1, 5}), "2026-01-05");
  EXPECT_EQ(ReadIsoDate("2026-01-05"), (HistoryDate{2026, 1, 5}));
  // None of these may be repaired into a date; a missing zero, a space at either end or a sign
  // refuses the whole text.
  for (const char* bad : {"2026-1-05", "2026-01-5", "26-01-05", "2026/01/05", "2026-02-30",
                          "2026-01-05 ", " 2026-01-05", "2O26-01-05", "2026-00-10", "+026-01-05"}) {
    EXPECT_FALSE(ReadIsoDate(bad)) << bad;
  }
}

}  // namespace
}  // namespace zorvand::core
