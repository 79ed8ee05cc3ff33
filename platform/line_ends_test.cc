#include "platform/line_ends.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace zorvand::platform {
namespace {

// The mask of one block in the given form.
std::uint64_t MaskOf(const std::array<char, LINE_END_BLOCK>& block, Tuning tuning) {
  std::uint64_t mask = 0;
  LineEndMasks(block.data(), LINE_END_BLOCK, &mask, tuning);
  return mask;
}

TEST(LineEndsTest, EachLineEndInEveryPositionInEveryForm) {
  for (Tuning tuning : ALL_TUNINGS) {
    if (!CanRun(tuning)) continue;
    for (char end : {'\r', '\n', '\x1A'}) {
      for (std::size_t at = 0; at < LINE_END_BLOCK; ++at) {
        std::array<char, LINE_END_BLOCK> block;
        block.fill('a');
        block[at] = end;
        EXPECT_EQ(MaskOf(block, tuning), std::uint64_t{1} << at)
            << TuningName(tuning) << ": line end " << int(end) << " at " << at;
      }
    }
  }
}

// The mask marks the bytes up to Ctrl-Z, the line ends among them, and no
// byte above.
TEST(LineEndsTest, MarksTheBytesUpToCtrlZInEveryForm) {
  for (Tuning tuning : ALL_TUNINGS) {
    if (!CanRun(tuning)) continue;
    for (int code = 0; code < 256; ++code) {
      std::array<char, LINE_END_BLOCK> block;
      block.fill(static_cast<char>(code));
      bool marked = code <= 0x1A;
      EXPECT_EQ(MaskOf(block, tuning), marked ? ~std::uint64_t{0} : 0)
          << TuningName(tuning) << ": byte " << code;
    }
  }
}

// The masks of a whole text in every form this build holds and this
// processor runs against the plain form's, for texts of every length around
// the blocks, so that the last block ends everywhere.
TEST(LineEndsTest, MasksOfATextAgreeInEveryForm) {
  std::mt19937 random(20261222);
  const char bytes[] = {'\r', '\n', '\x1A', 'a', ' ', '\x8D', '\x1B', '\0', '\t', 'Z'};
  for (std::size_t size = 1; size <= 4 * LINE_END_BLOCK + 1; ++size) {
    // The bytes after the text are readable, of any value.
    std::vector<char> text(size + LINE_END_BLOCK);
    for (char& c : text) c = bytes[random() % std::size(bytes)];
    std::size_t blocks = (size + LINE_END_BLOCK - 1) / LINE_END_BLOCK;
    std::vector<std::uint64_t> plain(blocks);
    LineEndMasks(text.data(), size, plain.data(), Tuning::Plain);
    for (std::size_t b = 0; b < blocks; ++b) {
      std::uint64_t expected = plain::LineEndMask(text.data() + b * LINE_END_BLOCK);
      std::size_t inText = size - b * LINE_END_BLOCK;
      if (inText < LINE_END_BLOCK) expected &= (std::uint64_t{1} << inText) - 1;
      ASSERT_EQ(plain[b], expected) << "size " << size << ", block " << b;
    }
    for (Tuning tuning : ALL_TUNINGS) {
      if (!CanRun(tuning)) continue;
      std::vector<std::uint64_t> masks(blocks);
      LineEndMasks(text.data(), size, masks.data(), tuning);
      ASSERT_EQ(masks, plain) << TuningName(tuning) << ", size " << size;
    }
  }
}

}  // namespace
}  // namespace zorvand::platform
