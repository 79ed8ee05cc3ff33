#include "platform/crc32.h"

#include <array>
#include <cstring>

#include "platform/tuning.h"

#if ZORVAND_AVX2
#include <immintrin.h>
#endif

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

// Eight bytes a step, for what the carry-less multiply leaves and where the
// processor has none; crc and the result are the register, not inverted.
std::uint32_t SliceByEight(std::uint32_t crc, const char* at, const char* end) {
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

#if ZORVAND_AVX2
// The carry-less multiply folds the bytes into the CRC sixty-four at a time
// (four lanes of sixteen), as "Fast CRC Computation for Generic Polynomials
// Using PCLMULQDQ Instruction" (Gopal, Ozturk et al., Intel, 2009) gives it:
// each lane is carried forward over the next 64 bytes by multiplying its two
// halves with x^(512+32) and x^(512-32) mod P, the lanes are folded into one
// by the constants of 128 bits, the 128 bits to 64 and then to 32 by a
// Barrett reduction. The constants are those of the paper's appendix for the
// reflected polynomial; the tests compare the result with the plain form.
// bytes must be a whole number of sixteen, at least 64; crc is the register.
// A lane carried forward by the two constants of its distance, with the
// next sixteen bytes added.
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline __m128i Fold(__m128i lane, __m128i constants,
                                                             __m128i next) {
  __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
  __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

ZORVAND_AVX2_CODE std::uint32_t FoldByCarrylessMultiply(std::uint32_t crc, const char* at,
                                                        std::size_t size) {
  auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
  const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

  __m128i x1 = _mm_xor_si128(load(at), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load(at + 16);
  __m128i x3 = load(at + 32);
  __m128i x4 = load(at + 48);
  at += 64;
  size -= 64;
  for (; size >= 64; at += 64, size -= 64) {
    x1 = Fold(x1, k1k2, load(at));
    x2 = Fold(x2, k1k2, load(at + 16));
    x3 = Fold(x3, k1k2, load(at + 32));
    x4 = Fold(x4, k1k2, load(at + 48));
  }
  x1 = Fold(x1, k3k4, x2);
  x1 = Fold(x1, k3k4, x3);
  x1 = Fold(x1, k3k4, x4);
  for (; size >= 16; at += 16, size -= 16) x1 = Fold(x1, k3k4, load(at));

  // 128 bits to 64, then to 32 and the Barrett reduction.
  __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), k5, 0x00), _mm_srli_si128(x, 4));
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}
#endif

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  return crc32_parts::Crc32With(BestTuning(), crc, bytes);
}

namespace crc32_parts {

std::uint32_t Crc32With(Tuning tuning, std::uint32_t crc, std::string_view bytes) {
  crc = ~crc;
  const char* at = bytes.data();
  const char* end = at + bytes.size();
#if ZORVAND_AVX2
  if (tuning == Tuning::Avx2 && bytes.size() >= 64) {
    std::size_t whole = bytes.size() & ~std::size_t{15};
    crc = FoldByCarrylessMultiply(crc, at, whole);
    at += whole;
  }
#else
  (void)tuning;
#endif
  return ~SliceByEight(crc, at, end);
}

std::uint32_t Crc32Plain(std::uint32_t crc, std::string_view bytes) {
  crc = ~crc;
  for (char c : bytes) crc = AddByte(crc, c);
  return ~crc;
}

}  // namespace crc32_parts

}  // namespace zorvand::platform
