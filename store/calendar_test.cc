#include "store/calendar.h"

#include <gtest/gtest.h>

namespace zorvand::store {
namespace {

TEST(CalendarTest, DayNumbers) {
  EXPECT_EQ(DayNumber(1, 1, 1991), 23426);  // Julian day 2448258 reduced modulo 65536
  // Consecutive days across month, year and leap-day boundaries.
  static const struct {
    Date before;
    Date after;
  } neighbours[] = {
      {{28, 2, 1991}, {1, 3, 1991}}, {{29, 2, 1992}, {1, 3, 1992}}, {{31, 12, 1990}, {1, 1, 1991}},
      {{31, 1, 2027}, {1, 2, 2027}}, {{29, 2, 2000}, {1, 3, 2000}}, {{31, 12, 2026}, {1, 1, 2027}},
  };
  for (const auto& n : neighbours) {
    EXPECT_EQ(DaySpan(n.before.Day, n.before.Month, n.before.Year, n.after.Day, n.after.Month,
                      n.after.Year),
              1)
        << n.before.Day << "." << n.before.Month << "." << n.before.Year;
  }
}

TEST(CalendarTest, Spans) {
  static const struct {
    Date start;
    Date end;
    int span;
  } cases[] = {
      {{1, 3, 1991}, {5, 3, 1991}, 4},
      {{28, 2, 1991}, {1, 3, 1991}, 1},
      {{28, 2, 1992}, {1, 3, 1992}, 2},
      {{5, 3, 1991}, {5, 3, 1991}, 0},
      {{10, 3, 1991}, {5, 3, 1991}, -5},             // the clock set back
      {{5, 1, 1900}, {10, 1, 2000}, 36530 - 65536},  // wraps in 16 bits
      {{20, 12, 2026}, {20, 12, 2027}, 365},
      {{1, 3, 2028}, {1, 3, 2029}, 365},
      {{1, 2, 2028}, {1, 2, 2029}, 366},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaySpan(c.start.Day, c.start.Month, c.start.Year, c.end.Day, c.end.Month, c.end.Year),
              c.span)
        << c.start.Day << "." << c.start.Month << "." << c.start.Year;
  }
  // The bulletin reads span + 1 as unsigned: the set-back clock gives 65532.
  EXPECT_EQ(static_cast<std::uint16_t>(DaySpan(10, 3, 1991, 5, 3, 1991) + 1), 65532);
}

TEST(CalendarTest, ReadDateText) {
  static const struct {
    const char* text;
    Date date;
  } cases[] = {
      {"910305", {5, 3, 1991}},   {"800101", {1, 1, 1980}},
      {"791231", {31, 12, 2079}},  // this century, not 1979
      {"050109", {9, 1, 2005}},   {"261220", {20, 12, 2026}},
      {"000105", {5, 1, 2000}},   {"", {0, 0, 19}},
      {"91", {0, 0, 1991}},       {"91$A", {0, 10, 1991}},
      {"9103 5", {5, 3, 1991}},  // leading spaces of a part are skipped
      {"91035 ", {0, 3, 1991}},  // trailing ones are not
      {"XX0305", {5, 3, 0}},      {"91AB05", {5, 0, 1991}},
  };
  for (const auto& c : cases) {
    Date date = ReadDateText(c.text);
    EXPECT_EQ(date.Day, c.date.Day) << c.text;
    EXPECT_EQ(date.Month, c.date.Month) << c.text;
    EXPECT_EQ(date.Year, c.date.Year) << c.text;
  }
}

TEST(CalendarTest, EmptyAndEarlyDatesStillGiveNumbers) {
  // Month 0 counts as m = 1; January and February 1900 are one below Julian.
  EXPECT_EQ(DaySpan(0, 0, 19, 0, 0, 19), 0);
  EXPECT_EQ(DaySpan(28, 2, 1900, 1, 3, 1900), 2);
}

}  // namespace
}  // namespace zorvand::store
