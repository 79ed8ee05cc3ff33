// Finds the characters that end a line of a DOS text file (carriage return,
// line feed and Ctrl-Z) in blocks of 64 bytes, as a mask with one bit per
// byte, so that the line reader finds the end of each line with one count
// of trailing zeros instead of a test per character. With SSE2 a block takes
// four loads and compares; without it a plain loop gives the same mask.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zorvand::platform {

inline constexpr std::size_t LINE_END_BLOCK = 64;

// Bit i is set when block[i] is a carriage return, a line feed or a Ctrl-Z.
// block must have LINE_END_BLOCK readable bytes.
inline std::uint64_t LineEndMaskPlain(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < LINE_END_BLOCK; ++i) {
    char c = block[i];
    mask |= std::uint64_t{c == '\r' || c == '\n' || c == '\x1A'} << i;
  }
  return mask;
}

// The same mask as LineEndMaskPlain, with SSE2 where the target has it.
inline std::uint64_t LineEndMask(const char* block) {
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrlZ = _mm_set1_epi8('\x1A');
  std::uint64_t mask = 0;
  for (std::size_t part = 0; part < LINE_END_BLOCK / 16; ++part) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                _mm_cmpeq_epi8(bytes, ctrlZ));
    mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(ends))} << (16 * part);
  }
  return mask;
#else
  return LineEndMaskPlain(block);
#endif
}

}  // namespace zorvand::platform
