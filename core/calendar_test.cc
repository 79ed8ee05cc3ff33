/*
 * Checks the calendar's rules: two-digit years, real dates, day counts, month lengths and the two
 * date texts. Tables of cases hold the borders, such as 79 and 80 or the century years. A long
 * walk over consecutive days then checks that DayCount and DateOfDayCount undo each other. The
 * walk steps with IsRealDate, so a wrong month length there would show up as a wrong count.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace zorvand::core {
namespace {

TEST(CalendarTest, TwoDigitYearsReadAsEveryDateOfTheSystemReadsThem) {
  static const struct {
    int TwoDigits;
    int Year;
  } cases[] = {{0, 2000}, {26, 2026}, {79, 2079}, {80, 1980}, {91, 1991}, {99, 1999}};
  for (const auto& c : cases) EXPECT_EQ(FullYearOfTwoDigits(c.TwoDigits), c.Year) << c.TwoDigits;
}

TEST(CalendarTest, RealDates) {
  static const struct {
    Date Day;
    bool Real;
  } cases[] = {
      {{2026, 12, 31}, true}, {{2024, 2, 29}, true},  {{2000, 2, 29}, true},
      {{1900, 2, 29}, false}, {{2026, 2, 29}, false}, {{2026, 4, 31}, false},
      {{2026, 13, 1}, false}, {{2026, 0, 1}, false},  {{2026, 1, 0}, false},
      {{0, 1, 1}, false},     {{10000, 1, 1}, false},
  };
  for (const auto& c : cases) {
    // IsoDateText serves here only to name the case, and also gets dates that are not real, such
    // as month 13.
    EXPECT_EQ(IsRealDate(c.Day), c.Real) << IsoDateText(c.Day);
  }
}

TEST(CalendarTest, ConsecutiveDaysHaveConsecutiveCounts) {
  EXPECT_EQ(DayCount({1970, 1, 1}), 0);
  EXPECT_EQ(DayCount({2000, 3, 1}) - DayCount({2000, 2, 28}), 2);  // a leap day between
  // 2100 divides by 100 but not by 400, so it has no 29 February, while 2000 above has one.
  EXPECT_EQ(DayCount({2100, 3, 1}) - DayCount({2100, 2, 28}), 1);
  EXPECT_EQ(DayCount({2027, 1, 1}) - DayCount({2026, 12, 31}), 1);
  EXPECT_EQ(DayCount({1991, 3, 5}), 7733);
  // Walking every day of two centuries, the count goes up by one each day,
  // and the date of each count is the day.
  Date date{1899, 1, 1};
  std::int64_t count = DayCount(date);
  while (date.Year < 2180) {
    ++date.Day;
    // The order of these two lines matters. 32 January becomes 1 February on the first; 32
    // December becomes month 13, which is not real either, and the second makes it 1 January of
    // the next year.
    if (!IsRealDate(date)) date = {date.Year, date.Month + 1, 1};
    if (!IsRealDate(date)) date = {date.Year + 1, 1, 1};
    // count is raised before the comparison, so each day must be exactly one more than the last.
    ASSERT_EQ(DayCount(date), ++count) << IsoDateText(date);
    ASSERT_EQ(DateOfDayCount(count), date) << IsoDateText(date);
  }
}

TEST(CalendarTest, DaysOfEachMonth) {
  static const struct {
    int Year;
    int Month;
    int Days;
  } cases[] = {{2026, 1, 31}, {2026, 2, 28}, {2024, 2, 29},  {2000, 2, 29}, {1900, 2, 28},
               {2100, 2, 28}, {1991, 4, 30}, {1991, 12, 31}, {1980, 2, 29}, {2079, 9, 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(DaysInMonth(c.Year, c.Month), c.Days) << c.Year << "-" << c.Month;
  }
}

TEST(CalendarTest, DateTextsOfSixDigits) {
  // "990229" is refused because 99 reads as 1999, which has no leap day. "-10305" has six
  // characters but a sign among them.
  static const struct {
    const char* Text;
    std::optional<Date> Day;
  } cases[] = {
      {"910305", Date{1991, 3, 5}}, {"261220", Date{2026, 12, 20}}, {"791231", Date{2079, 12, 31}},
      {"800101", Date{1980, 1, 1}}, {"000229", Date{2000, 2, 29}},  {"990229", std::nullopt},
      {"911305", std::nullopt},     {"910300", std::nullopt},       {"9103 5", std::nullopt},
      {" 910305", std::nullopt},    {"91035", std::nullopt},        {"", std::nullopt},
      {"9A0305", std::nullopt},     {"-10305", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDateText(c.Text), c.Day) << c.Text;
  EXPECT_EQ(DateOf({2026, 12, 20, 23, 59, 59}), (Date{2026, 12, 20}));
}

TEST(CalendarTest, IsoDateTexts) {
  EXPECT_EQ(IsoDateText({2026, 1, 5}), "2026-01-05");
  EXPECT_EQ(ReadIsoDate("2026-01-05"), (Date{2026, 1, 5}));
  // Several of these have the right length and fail on one point only: the separators, a day
  // February lacks, a letter O for a zero, month 0 or a sign.
  for (const char* bad : {"2026-1-05", "2026-01-5", "26-01-05", "2026/01/05", "2026-02-30",
                          "2026-01-05 ", " 2026-01-05", "2O26-01-05", "2026-00-10", "+026-01-05"}) {
    EXPECT_FALSE(ReadIsoDate(bad)) << bad;
  }
}

}  // namespace
}  // namespace zorvand::core
