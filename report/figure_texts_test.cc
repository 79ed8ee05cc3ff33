/*
 * Checks both figure texts against tables of counts and exact expected texts. The rows are
 * independent, and a failure prints its counts, which identify the row.
 */
#include "report/figure_texts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zorvand::report {
namespace {

TEST(FigureTextsTest, HoursAndMinutes) {
  static const struct {
    std::uint64_t minutes;
    const char* text;
  } cases[] = {
      {0, "0h 00m"},  {9, "0h 09m"},   {59, "0h 59m"},
      {60, "1h 00m"}, {125, "2h 05m"}, {7900, "131h 40m"},
  };
  for (const auto& c : cases) EXPECT_EQ(HoursAndMinutesText(c.minutes), c.text) << c.minutes;
}

// The half shows at 1 in 20: (20 + 20) / 40 is 1 tenth, while 1 in 21 gives 41 / 42, cut to 0.
TEST(FigureTextsTest, MinutesPerVisitRoundHalfUp) {
  static const struct {
    std::uint64_t minutes;
    std::uint64_t visits;
    const char* text;
  } cases[] = {
      {0, 0, "0.0"},
      {0, 3, "0.0"},
      {7, 2, "3.5"},
      {2, 3, "0.7"},
      {1, 3, "0.3"},
      {1, 20, "0.1"},
      {1, 21, "0.0"},
      {240, 1, "240.0"},
      {99, 10, "9.9"},
      {999, 100, "10.0"},
      {UINT64_MAX, 1, "18446744073709551615.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesPerVisitText(c.minutes, c.visits), c.text) << c.minutes << "/" << c.visits;
  }
}

}  // namespace
}  // namespace zorvand::report
