#include "report/average_days.h"

#include <gtest/gtest.h>

namespace zorvand::report {
namespace {

using core::Date;

TEST(AverageDaysTest, DayNumbers) {
  EXPECT_EQ(DayNumber({1991, 1, 1}), 23426);  // Julian day 2448258 reduced modulo 65536
  // Consecutive days across month, year and leap-day boundaries.
  static const struct {
    Date before;
    Date after;
  } neighbours[] = {
      {{1991, 2, 28}, {1991, 3, 1}}, {{1992, 2, 29}, {1992, 3, 1}}, {{1990, 12, 31}, {1991, 1, 1}},
      {{2027, 1, 31}, {2027, 2, 1}}, {{2000, 2, 29}, {2000, 3, 1}}, {{2026, 12, 31}, {2027, 1, 1}},
  };
  for (const auto& n : neighbours) {
    EXPECT_EQ(DaySpan(n.before, n.after), 1)
        << n.before.Day << "." << n.before.Month << "." << n.before.Year;
  }
}

TEST(AverageDaysTest, Spans) {
  static const struct {
    Date start;
    Date end;
    int span;
  } cases[] = {
      {{1991, 3, 1}, {1991, 3, 5}, 4},
      {{1991, 2, 28}, {1991, 3, 1}, 1},
      {{1992, 2, 28}, {1992, 3, 1}, 2},
      {{1991, 3, 5}, {1991, 3, 5}, 0},
      {{1991, 3, 10}, {1991, 3, 5}, -5},             // the clock set back
      {{1900, 1, 5}, {2000, 1, 10}, 36530 - 65536},  // wraps in 16 bits
      {{2026, 12, 20}, {2027, 12, 20}, 365},
      {{2028, 3, 1}, {2029, 3, 1}, 365},
      {{2028, 2, 1}, {2029, 2, 1}, 366},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaySpan(c.start, c.end), c.span)
        << c.start.Day << "." << c.start.Month << "." << c.start.Year;
  }
  // The bulletin reads span + 1 as unsigned: the set-back clock gives 65532.
  EXPECT_EQ(static_cast<std::uint16_t>(DaySpan({1991, 3, 10}, {1991, 3, 5}) + 1), 65532);
}

TEST(AverageDaysTest, SinceDates) {
  static const struct {
    const char* text;
    Date date;
  } cases[] = {
      {"910305", {1991, 3, 5}},   {"800101", {1980, 1, 1}},
      {"791231", {2079, 12, 31}},  // this century, not 1979
      {"050109", {2005, 1, 9}},   {"261220", {2026, 12, 20}},
      {"000105", {2000, 1, 5}},   {"", {19, 0, 0}},
      {"91", {1991, 0, 0}},       {"91$A", {1991, 10, 0}},
      {"9103 5", {1991, 3, 5}},  // leading spaces of a part are skipped
      {"91035 ", {1991, 3, 0}},  // trailing ones are not
      {"XX0305", {0, 3, 5}},      {"91AB05", {1991, 0, 5}},
      {"9", {199, 0, 0}},  // a year part short of two digits follows "19"
      {"9 0305", {0, 3, 5}},
  };
  for (const auto& c : cases) {
    Date date = SinceDate(c.text);
    EXPECT_EQ(date.Day, c.date.Day) << c.text;
    EXPECT_EQ(date.Month, c.date.Month) << c.text;
    EXPECT_EQ(date.Year, c.date.Year) << c.text;
  }
}

TEST(AverageDaysTest, EmptyAndEarlyDatesStillGiveNumbers) {
  // Month 0 counts as m = 1; January and February 1900 are one below Julian.
  EXPECT_EQ(DaySpan({19, 0, 0}, {19, 0, 0}), 0);
  EXPECT_EQ(DaySpan({1900, 2, 28}, {1900, 3, 1}), 2);
}

}  // namespace
}  // namespace zorvand::report
