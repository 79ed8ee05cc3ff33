#include "platform/line_ends.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace zorvand::platform {
namespace {

TEST(LineEndsTest, EachLineEndInEveryPosition) {
  for (char end : {'\r', '\n', '\x1A'}) {
    for (std::size_t at = 0; at < LINE_END_BLOCK; ++at) {
      std::array<char, LINE_END_BLOCK> block;
      block.fill('a');
      block[at] = end;
      EXPECT_EQ(LineEndMask(block.data()), std::uint64_t{1} << at)
          << "line end " << int(end) << " at " << at;
      EXPECT_EQ(LineEndMaskPlain(block.data()), std::uint64_t{1} << at)
          << "line end " << int(end) << " at " << at << " (plain)";
    }
  }
}

// The mask marks the bytes up to Ctrl-Z, the line ends among them, and no
// byte above.
TEST(LineEndsTest, MarksTheBytesUpToCtrlZ) {
  for (int code = 0; code < 256; ++code) {
    std::array<char, LINE_END_BLOCK> block;
    block.fill(static_cast<char>(code));
    bool marked = code <= 0x1A;
    EXPECT_EQ(LineEndMask(block.data()), marked ? ~std::uint64_t{0} : 0) << "byte " << code;
    EXPECT_EQ(LineEndMaskPlain(block.data()), marked ? ~std::uint64_t{0} : 0) << "byte " << code;
  }
}

TEST(LineEndsTest, BothFormsAgreeOnRandomBlocks) {
  std::mt19937 random(20261220);
  const char bytes[] = {'\r', '\n', '\x1A', 'a', ' ', '\x8D', '\x9A', '\x0B', '\x1B', '\0', '\t'};
  for (int round = 0; round < 2000; ++round) {
    std::array<char, LINE_END_BLOCK> block;
    for (char& c : block) c = bytes[random() % std::size(bytes)];
    ASSERT_EQ(LineEndMask(block.data()), LineEndMaskPlain(block.data())) << "round " << round;
  }
}

}  // namespace
}  // namespace zorvand::platform
