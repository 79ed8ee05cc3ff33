// The average column: rounding of the quotient and the day span.
#include "report/average_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::report {
namespace {

TEST(AverageTextTest, TwoDecimalsRoundedHalfAwayFromZero) {
  static const struct {
    std::int16_t uses;
    std::uint16_t span;
    std::string text;
  } cases[] =
      {
          {3, 40, "0.08"},     // 0.075, which a double holds as 0.07499...
          {201, 200, "1.01"},  // 1.005, held as 1.00499...
          {1, 8, "0.13"},      // 0.125
          {5, 3, "1.67"},           {12, 4, "3.00"},
          {1, 200, "0.01"},  // 0.005 exactly: the half goes up
          {1, 201, "0.00"},  // just below the half
          {0, 1, "0.00"},           {0, 65535, "0.00"},
          {250, 1, "250.00"},       {32767, 1, "32767.00"},
          {32767, 65535, "0.50"},                      // 0.499992...
          {-1, 1, "-1.00"},         {-5, 3, "-1.67"},  // away from zero on the negative side too
          {-1, 8, "-0.13"},         {-1, 65532, "-0.00"},  // a negative count keeps its sign
          {-32768, 1, "-32768.00"},
      };
  for (const auto& c : cases) {
    EXPECT_EQ(AverageText(c.uses, c.span).View(), c.text) << c.uses << " uses in " << c.span;
  }
}

TEST(AverageTextTest, DaySpanCountsBothEnds) {
  const core::Date today{1991, 3, 5};
  static const struct {
    const char* since;
    core::Date today;
    std::uint16_t span;
  } cases[] = {
      {"910305", today, 1},  // counting began today
      {"910301", today, 5},
      {"910228", {1991, 3, 1}, 2},
      {"920228", {1992, 3, 1}, 3},  // over the leap day
      {"901231", {1991, 1, 1}, 2},
      {"910310", today, 65532},  // the clock was set back five days
      {"910306", today, 1},      // a span of 0 counts as the one day
      {"261213", {2026, 12, 20}, 8},
      {"000105", {2000, 1, 10}, 6},  // two-digit years of this century
      // Not a date: its parts read as 0 (the year as 19) and go to the
      // calendar as they are; 720370 days, reduced to 16 bits, plus one.
      {"", today, 65011},
      {"XX0305", today, 6317},  // year 0: 727212 days
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AverageDaySpan(c.since, c.today), c.span) << c.since;
  }
}

}  // namespace
}  // namespace zorvand::report
