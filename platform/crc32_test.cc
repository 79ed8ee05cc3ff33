#include "platform/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zorvand::platform {
namespace {

TEST(Crc32Test, KnownValuesAndPieceByPiece) {
  EXPECT_EQ(Crc32(CRC32_START, ""), 0u);
  EXPECT_EQ(Crc32(CRC32_START, "123456789"), 0xCBF43926u);  // the standard check value
  EXPECT_EQ(Crc32(Crc32(CRC32_START, "1234"), "56789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(CRC32_START, std::string_view("\0", 1)), 0xD202EF8Du);
  EXPECT_EQ(Crc32(CRC32_START, "The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

// Every form must give the byte-by-byte sum for every length around its
// steps (8, 16 and 64 bytes, and the folds of 64 repeated), every start
// within a word, and any running sum before.
TEST(Crc32Test, EveryFormAgreesWithTheBytewiseForm) {
  std::mt19937 random(19);
  std::string bytes(400, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (CrcTuning tuning : ALL_CRC_TUNINGS) {
    if (!CanRun(tuning)) continue;
    for (std::size_t start = 0; start < 16; ++start) {
      for (std::size_t length = 0; start + length <= bytes.size(); ++length) {
        std::string_view piece = std::string_view(bytes).substr(start, length);
        std::uint32_t before = random();
        ASSERT_EQ(crc32_parts::Crc32With(tuning, before, piece),
                  crc32_parts::Crc32Plain(before, piece))
            << TuningName(tuning) << ", start " << start << ", length " << length;
      }
    }
  }
}

}  // namespace
}  // namespace zorvand::platform
