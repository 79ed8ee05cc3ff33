#include "log/month_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_utils.h"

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

// Every text of three characters drawn from the letters in both cases, the
// characters that differ from a letter in bit 5 only, digits, space and high
// bytes: both look-ups agree with a comparison against each name in turn.
TEST(MonthNamesTest, AgreesWithComparingEveryName) {
  std::vector<char> alphabet = {' ', '0', '9', '@', '[', '`', '{', '^', '~', '\x7F'};
  for (char c = 'A'; c <= 'Z'; ++c) alphabet.insert(alphabet.end(), {c, static_cast<char>(c + 32)});
  for (int high : {0x80, 0xC1, 0xCA, 0xE1, 0xEA, 0xFF}) alphabet.push_back(static_cast<char>(high));
  for (char first : alphabet) {
    for (char second : alphabet) {
      for (char third : alphabet) {
        const std::string text = {first, second, third};
        const std::string raised(core::UpperCase(text).View());
        int exact = 0;
        int afterRaising = 0;
        for (int month = 1; month <= 12; ++month) {
          if (text == MONTH_NAMES[month - 1]) exact = month;
          if (raised == MONTH_NAMES[month - 1]) afterRaising = month;
        }
        ASSERT_EQ(LookUpMonth(text), exact) << "[" << text << "]";
        ASSERT_EQ(LookUpMonthRaising(text.data()), afterRaising) << "[" << text << "] raising";
      }
    }
  }
}

}  // namespace
}  // namespace zorvand::log
