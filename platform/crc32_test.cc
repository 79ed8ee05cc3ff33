#include "platform/crc32.h"

#include <gtest/gtest.h>

namespace zorvand::platform {
namespace {

TEST(Crc32Test, KnownValuesAndPieceByPiece) {
  EXPECT_EQ(Crc32(CRC32_START, ""), 0u);
  EXPECT_EQ(Crc32(CRC32_START, "123456789"), 0xCBF43926u);  // the standard check value
  EXPECT_EQ(Crc32(Crc32(CRC32_START, "1234"), "56789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(CRC32_START, std::string_view("\0", 1)), 0xD202EF8Du);
}

}  // namespace
}  // namespace zorvand::platform
