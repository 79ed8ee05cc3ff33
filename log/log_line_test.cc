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
      ("caf\x82 na\x8Bve \x81"
       "ber"),  // code page 437 letters are not raised
      "x",
  };
  LogLineBuffer buffer;
  for (const char* line : cases) {
    EXPECT_EQ(buffer.Raise(TrimSpaces(line)), core::UpperTrim(line).View()) << "[" << line << "]";
  }
}

// Lines of every length up to the longest, holding every byte value, raise
// as Raised raises each character, in every form.
TEST(LogLineTest, RaisesEveryByteInLinesOfEveryLength) {
  LogLineBuffer buffer;
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (!platform::CanRun(tuning)) continue;
    for (std::size_t length = 0; length <= platform::MAX_LINE_LENGTH; ++length) {
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += static_cast<char>((i * 37 + length) % 256);
      std::string expected;
      for (char c : line) expected += Raised(c);
      ASSERT_EQ(buffer.Raise(line, tuning), expected)
          << platform::TuningName(tuning) << ": length " << length;
    }
  }
}

TEST(LogLineTest, RaisesAFullLengthLine) {
  std::string line(platform::MAX_LINE_LENGTH, 'z');
  LogLineBuffer buffer;
  EXPECT_EQ(buffer.Raise(line), std::string(platform::MAX_LINE_LENGTH, 'Z'));
}

// Eight characters raised at once as Raised raises each: every byte value in
// every place, among neighbours that carry into it if anything does.
TEST(LogLineTest, RaisedEightRaisesEachCharacter) {
  for (int code = 0; code < 256; ++code) {
    for (std::size_t at = 0; at < 8; ++at) {
      for (char neighbour : {'a', 'z', '\x7F', '\xFF', '\0', 'Z'}) {
        std::string eight(8, neighbour);
        eight[at] = static_cast<char>(code);
        std::uint64_t raised = RaisedEight(EightCharacters(eight.data()));
        for (std::size_t i = 0; i < 8; ++i) {
          ASSERT_EQ(static_cast<char>(raised >> (8 * i)), Raised(eight[i]))
              << "byte " << code << " at " << at << " beside " << int(neighbour) << ", place " << i;
        }
      }
    }
  }
}

TEST(LogLineTest, CharactersAtPutsTheFirstLowest) {
  const char text[] = "\x01\x02\x03\x04\xF5\x06\x07\x08";
  EXPECT_EQ(CharactersAt<8>(text), 0x080706F504030201u);
  EXPECT_EQ(CharactersAt<4>(text), 0x04030201u);
  EXPECT_EQ(CharactersAt<3>(text), 0x030201u);
  EXPECT_EQ(CharactersAt<1>(text + 4), 0xF5u);
}

}  // namespace
}  // namespace zorvand::log
