/*
 * Checks the first day that PeriodEndingOn works out, across month, year and leap day borders, and
 * then which dates HistoryPeriod::Holds accepts.
 */
#include "history/history_period.h"

#include <gtest/gtest.h>

namespace zorvand::history {
namespace {

using core::Date;

TEST(HistoryPeriodTest, PeriodsEndWithTheRunsDayAndCountIt) {
  // The last day counts as one of the days, so the first lies days - 1 back: a week ending on the
  // 20th starts on the 14th, as 20 - 6 = 14, and a period of one day starts and ends on the same
  // date.
  static const struct {
    const char* name;
    Date last;
    int days;
    Date first;
  } cases[] = {
      {"a week inside a month", {2026, 12, 20}, WEEK_DAYS, {2026, 12, 14}},
      {"a week across a month end", {2026, 12, 3}, WEEK_DAYS, {2026, 11, 27}},
      {"a week across the year end", {2027, 1, 2}, WEEK_DAYS, {2026, 12, 27}},
      {"a month across the year end", {2027, 1, 15}, MONTH_DAYS, {2026, 12, 17}},
      {"a month across a short February", {2027, 3, 10}, MONTH_DAYS, {2027, 2, 9}},
      {"a month across 29 February", {2028, 3, 10}, MONTH_DAYS, {2028, 2, 10}},
      {"a week back into 29 February", {2028, 3, 6}, WEEK_DAYS, {2028, 2, 29}},
      {"no 29 February in 2100", {2100, 3, 1}, 2, {2100, 2, 28}},
      {"a single day", {2026, 12, 20}, 1, {2026, 12, 20}},
  };
  for (const auto& c : cases) {
    HistoryPeriod period = PeriodEndingOn(c.last, c.days);
    EXPECT_EQ(period.First, c.first) << c.name;
    EXPECT_EQ(period.Last, c.last) << c.name;
  }
}

// Both ends are held and the days next to them are not. Whole dates are compared, so 28 December
// of the later year is outside.
TEST(HistoryPeriodTest, HoldsItsDaysOnly) {
  HistoryPeriod week = PeriodEndingOn({2027, 1, 2}, WEEK_DAYS);
  EXPECT_FALSE(week.Holds({2026, 12, 26}));
  EXPECT_TRUE(week.Holds({2026, 12, 27}));
  EXPECT_TRUE(week.Holds({2026, 12, 31}));
  EXPECT_TRUE(week.Holds({2027, 1, 2}));
  EXPECT_FALSE(week.Holds({2027, 1, 3})) << "a day after the run's day";
  EXPECT_FALSE(week.Holds({2027, 12, 28})) << "the same day of another year";
}

}  // namespace
}  // namespace zorvand::history
