/*
 * Runs the month look-up over a table of texts: the twelve names give 1 to 12, while a change of
 * case, length or padding, or a byte above 0x7F, gives 0.
 */
#include "log/month_names.h"

#include <gtest/gtest.h>

namespace zorvand::log {
namespace {

TEST(MonthNamesTest, LooksUpExactAbbreviations) {
  static const struct {
    const char* text;
    int month;
  } cases[] = {
      {"JAN", 1},  {"FEB", 2},  {"MAR", 3}, {"APR", 4},    {"MAY", 5},  {"JUN", 6},
      {"JUL", 7},  {"AUG", 8},  {"SEP", 9}, {"OCT", 10},   {"NOV", 11}, {"DEC", 12},
      {"Jan", 0},  {"jan", 0},  {"JA", 0},  {"JANU", 0},   {"", 0},     {" JA", 0},
      {"SEPT", 0}, {"DEC ", 0}, {"XYZ", 0}, {"J\xC1N", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LookUpMonth(c.text), c.month) << "[" << c.text << "]";
}

}  // namespace
}  // namespace zorvand::log
