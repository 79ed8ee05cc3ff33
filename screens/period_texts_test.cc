#include "screens/period_texts.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/history_table.h"

namespace zorvand::screens {
namespace {

// Each figure at either side of its column's width: a figure that fits is
// written as it always was, a wider one as the column's largest value.
TEST(PeriodTextsTest, FiguresWithinTheirColumns) {
  constexpr std::uint64_t MAX = core::MAX_HISTORY_COUNT;
  static const struct {
    std::uint64_t count;
    const char* text;
  } counts[] = {
      {0, "0"},
      {999999, "999999"},
      {9999999, "9999999"},  // seven digits fill the seven columns
      {10000000, "9999999"},
      {MAX, "9999999"},
      {UINT64_MAX, "9999999"},
  };
  for (const auto& c : counts) {
    EXPECT_EQ(CountInColumn(c.count, 7), c.text) << c.count;
  }
  EXPECT_EQ(CountInColumn(123, 2), "99");

  static const struct {
    std::uint64_t minutes;
    const char* text;
  } times[] = {
      {0, "0h 00m"},
      {99 * 60 + 59, "99h 59m"},
      {100 * 60, "100h 00m"},
      {999 * 60 + 59, "999h 59m"},  // the last with minutes: eight columns
      {1000 * 60, "1000h"},
      {1147 * 60 + 12, "1147h"},           // the hours, rounded down as the hours above are
      {9999999ull * 60 + 59, "9999999h"},  // the most hours eight columns hold
      {10000000ull * 60, "9999999h"},
      {MAX, "9999999h"},
      {UINT64_MAX, "9999999h"},
  };
  for (const auto& c : times) {
    EXPECT_EQ(TimeInColumn(c.minutes, 8), c.text) << c.minutes;
  }

  static const struct {
    std::uint64_t minutes;
    std::uint64_t visits;
    const char* text;
  } averages[] = {
      {7, 2, "3.5"},
      {240, 1, "240.0"},
      {99999999, 1, "99999999.0"},  // ten columns, full
      {999999999, 10, "99999999.9"},
      {100000000, 1, "99999999.9"},
      {MAX, 1, "99999999.9"},
      {UINT64_MAX, 3, "99999999.9"},
      {MAX, MAX, "1.0"},
  };
  for (const auto& c : averages) {
    EXPECT_EQ(MinutesPerVisitInColumn(c.minutes, c.visits, 10), c.text)
        << c.minutes << "/" << c.visits;
  }
}

}  // namespace
}  // namespace zorvand::screens
