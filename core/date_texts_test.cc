/*
 * Checks the date and time texts against fixed clocks, chosen so that single digits, the zero in
 * 2005's "05" and midnight all need their padding.
 */
#include "core/date_texts.h"

#include <gtest/gtest.h>

namespace zorvand::core {
namespace {

TEST(DateTextsTest, FormsTheTextsFromTheClock) {
  static const struct {
    platform::LocalTime now;
    const char* date;
    const char* time;
  } cases[] = {
      {{1991, 3, 5, 7, 15, 2}, "910305", "071502"},
      {{2005, 1, 9, 0, 0, 0}, "050109", "000000"},
      {{2026, 12, 20, 23, 59, 59}, "261220", "235959"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TodayDateText(c.now), c.date);
    EXPECT_EQ(NowTimeText(c.now), c.time);
  }
}

}  // namespace
}  // namespace zorvand::core
