/*
 * Checks number reading through its 16-bit result, then the 32-bit limits directly, then the
 * saturating sum.
 */
#include "core/whole_number.h"

#include <gtest/gtest.h>

namespace zorvand::core {
namespace {

TEST(WholeNumberTest, ReadsAsTheOptionFileWritesThem) {
  static const struct {
    const char* text;
    int value;
  } cases[] = {
      {"15", 15},
      {"-5", -5},
      {"+7", 7},
      {"$1E", 30},
      {"$1e", 30},
      {"-$10", -16},
      {" 25", 25},
      {"   12", 12},
      {"70000", 4464},
      {"65536", 0},
      {"-32768", -32768},
      {"32768", -32768},
      {"2147483647", -1},
      {"$FFFFFFFF", -1},
      // Not numbers: all give 0.
      {"ABC", 0},
      {"12 3", 0},
      {"", 0},
      {"-", 0},
      {"$", 0},
      {"2147483648", 0},
      {"$100000000", 0},
      {"12 ", 0},
      {"1.5", 0},
      {"$G", 0},
      {"--1", 0},
  };
  // A 0 cannot tell a refused text from 65536, whose low 16 bits are 0. Likewise 2147483647 is
  // accepted and gives -1, as its low 16 bits are all set.
  for (const auto& c : cases) EXPECT_EQ(WholeNumberOrZero(c.text), c.value) << "[" << c.text << "]";
}

TEST(WholeNumberTest, ThirtyTwoBitLimits) {
  EXPECT_EQ(ParseWholeNumber("-2147483648"), INT32_MIN);
  // The negative side reaches one further than the positive, so this is the first value refused.
  EXPECT_EQ(ParseWholeNumber("-2147483649"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("2147483647"), INT32_MAX);
}

TEST(WholeNumberTest, UseCountsNeverWrap) {
  EXPECT_EQ(SaturatingAdd16(32766, 1), 32767);
  EXPECT_EQ(SaturatingAdd16(32767, 1), 32767);
  // The sum, 35000, would be -30536 if it wrapped.
  EXPECT_EQ(SaturatingAdd16(30000, 5000), 32767);
  EXPECT_EQ(SaturatingAdd16(-3, 1), -2);  // a negative count from a file adds normally
  EXPECT_EQ(SaturatingAdd16(-32768, -1), -32768);
}

}  // namespace
}  // namespace zorvand::core
