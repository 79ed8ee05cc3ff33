#include "log/log_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_utils.h"

namespace zorvand::log {
namespace {

// The scan's two steps together must give what UpperTrim gives.
TEST(LogLineTest, TrimThenRaiseIsUpperTrim) {
  static const char* const cases[] = {
      "",
      "   ",
      "> 14 Jan 08:05:30 RA   Ann Walker on-line at 2400 baud",
      "   > 14 jan 08:05:30 ra   exec door tw2002   ",
      "\t> tab before, spaces after  ",
      "  spaces \t inside stay  \t",
      "caf\x82 na\x8Bve \x81"
      "ber",  // code page 437 letters are not raised
      "x",
  };
  LogLineBuffer buffer;
  for (const char* line : cases) {
    EXPECT_EQ(buffer.Raise(TrimSpaces(line)), core::UpperTrim(line).View()) << "[" << line << "]";
  }
}

TEST(LogLineTest, RaisesAFullLengthLine) {
  std::string line(platform::MAX_LINE_LENGTH, 'z');
  LogLineBuffer buffer;
  EXPECT_EQ(buffer.Raise(line), std::string(platform::MAX_LINE_LENGTH, 'Z'));
}

}  // namespace
}  // namespace zorvand::log
