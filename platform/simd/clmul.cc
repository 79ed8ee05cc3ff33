#include "platform/simd/clmul.h"

#if ZORVAND_CLMUL
#include <immintrin.h>

namespace zorvand::platform::clmul {
namespace {

// The carry-less multiply folds the bytes into the CRC sixty-four at a time
// (four lanes of sixteen), as "Fast CRC Computation for Generic Polynomials
// Using PCLMULQDQ Instruction" (Gopal, Ozturk et al., Intel, 2009) gives it:
// each lane is carried forward over the next 64 bytes by multiplying its two
// halves with x^(512+32) and x^(512-32) mod P, the lanes are folded into one
// by the constants of 128 bits, the 128 bits to 64 and then to 32 by a
// Barrett reduction. The constants are those of the paper's appendix for the
// reflected polynomial; the tests compare the result with the plain form.
//
// A lane carried forward by the two constants of its distance, with the
// next sixteen bytes added.
[[gnu::always_inline]] ZORVAND_CLMUL_CODE inline __m128i Fold(__m128i lane, __m128i constants,
                                                              __m128i next) {
  __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
  __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

}  // namespace

ZORVAND_CLMUL_CODE std::uint32_t FoldCrc32(std::uint32_t crc, const char* at, std::size_t size) {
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

}  // namespace zorvand::platform::clmul

#endif
