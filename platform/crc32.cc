#include "platform/crc32.h"

#include <array>
#include <cstring>

#include "platform/simd/clmul.h"
#include "platform/tuning.h"

namespace zorvand::platform {
namespace {

using Table = std::array<std::uint32_t, 256>;

// TABLES[0] is the table of one byte; TABLES[k][b] is the CRC of byte b
// followed by k zero bytes, so that eight bytes are summed with eight
// independent look-ups instead of a chain of eight.
constexpr std::array<Table, 8> MakeTables() {
  std::array<Table, 8> tables{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t value = byte;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    tables[0][byte] = value;
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
      std::uint32_t previous = tables[k - 1][byte];
      tables[k][byte] = tables[0][previous & 0xFF] ^ (previous >> 8);
    }
  }
  return tables;
}

constexpr std::array<Table, 8> TABLES = MakeTables();

std::uint32_t AddByte(std::uint32_t crc, char c) {
  return TABLES[0][(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
}

// Eight bytes as two little-endian words, as the reflected CRC takes them
// low byte first; on a big-endian host the bytes are put in that order.
std::uint32_t Word(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  return crc32_parts::Crc32With(BestCrcTuning(), crc, bytes);
}

namespace crc32_parts {

std::uint32_t Crc32With(CrcTuning tuning, std::uint32_t crc, std::string_view bytes) {
  crc = ~crc;
  const char* at = bytes.data();
  std::size_t size = bytes.size();
  if (tuning == CrcTuning::CarrylessMultiply && size >= 64) {
    std::size_t whole = size & ~std::size_t{15};
    crc = clmul::FoldCrc32(crc, at, whole);
    at += whole;
    size -= whole;
  }
  return ~SliceByEight(crc, at, size);
}

// Eight bytes a step, for what the carry-less multiply leaves and where the
// processor has none; crc and the result are the register, not inverted.
std::uint32_t SliceByEight(std::uint32_t crc, const char* at, std::size_t size) {
  const char* end = at + size;
  for (; end - at >= 8; at += 8) {
    std::uint32_t low = Word(at) ^ crc;
    std::uint32_t high = Word(at + 4);
    crc = TABLES[7][low & 0xFF] ^ TABLES[6][(low >> 8) & 0xFF] ^ TABLES[5][(low >> 16) & 0xFF] ^
          TABLES[4][low >> 24] ^ TABLES[3][high & 0xFF] ^ TABLES[2][(high >> 8) & 0xFF] ^
          TABLES[1][(high >> 16) & 0xFF] ^ TABLES[0][high >> 24];
  }
  for (; at < end; ++at) crc = AddByte(crc, *at);
  return crc;
}

std::uint32_t Crc32Plain(std::uint32_t crc, std::string_view bytes) {
  crc = ~crc;
  for (char c : bytes) crc = AddByte(crc, c);
  return ~crc;
}

}  // namespace crc32_parts

}  // namespace zorvand::platform
