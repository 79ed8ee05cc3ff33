/*
 * Checks the texts formed from the clock and the forms a bulletin date can take. The forms are
 * looked up by name first and then used, so DateFormatNamed and DateInFormat are tested as a pair.
 */
#include "core/date_texts.h"

#include <gtest/gtest.h>

namespace zorvand::core {
namespace {

TEST(DateTextsTest, FormsTheTextsFromTheClock) {
  // Single-digit parts, midnight and the year 2005 show the zero padding.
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

// DATEFORMAT's four forms of a day, by their names as the option file holds
// them; any other name is none.
TEST(DateTextsTest, TheFormsOfDateFormat) {
  static const struct {
    const char* name;
    Date date;
    const char* text;
  } cases[] = {
      {"YY/MM/DD", {2026, 12, 20}, "26/12/20"}, {"DD/MM/YY", {2026, 12, 20}, "20/12/26"},
      {"MM/DD/YY", {2026, 12, 20}, "12/20/26"}, {"YYYY-MM-DD", {2026, 12, 20}, "2026-12-20"},
      {"DD/MM/YY", {1999, 1, 9}, "09/01/99"},   {"YYYY-MM-DD", {987, 3, 1}, "0987-03-01"},
  };
  for (const auto& c : cases) {
    std::optional<DateFormat> form = DateFormatNamed(c.name);
    // The form is dereferenced on the next line, so a name not found must end the test here.
    ASSERT_TRUE(form) << c.name;
    EXPECT_EQ(DateInFormat(c.date, *form), c.text) << c.name;
  }
  // Near misses: wrong case, wrong separator, a longer year and a trailing space.
  for (const char* name : {"", "yy/mm/dd", "YY-MM-DD", "DD/MM/YYYY", "YY/MM/DD "}) {
    EXPECT_FALSE(DateFormatNamed(name)) << name;
  }
}

}  // namespace
}  // namespace zorvand::core
