// Finds where a line of a DOS text file may end (a carriage return, a line
// feed or a Ctrl-Z) in blocks of 64 bytes, as a mask with one bit per byte,
// so that the line reader finds the end of each line with one count of
// trailing zeros instead of a test per character. The mask marks every byte
// up to 0x1A, the three line ends among them: one comparison with SSE2 finds
// them all, and the other control characters, rare in a text, are passed
// over by the reader. The plain form, a loop, gives the same mask; it is what
// a build without SSE2 uses (platform/tuning.h) and what the tests compare
// the SSE2 form with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tuning.h"

#if ZORVAND_SSE2
#include <emmintrin.h>
#endif

namespace zorvand::platform {

inline constexpr std::size_t LINE_END_BLOCK = 64;

// The highest byte the mask marks: Ctrl-Z, the highest of the line ends.
inline constexpr unsigned char LAST_MARKED = 0x1A;

// Bit i is set when block[i] is at most LAST_MARKED. block must have
// LINE_END_BLOCK readable bytes.
inline std::uint64_t LineEndMaskPlain(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < LINE_END_BLOCK; ++i) {
    mask |= std::uint64_t{static_cast<unsigned char>(block[i]) <= LAST_MARKED} << i;
  }
  return mask;
}

// The same mask as LineEndMaskPlain, with SSE2 where the target has it: a
// byte is at most LAST_MARKED when the smaller of it and LAST_MARKED is it.
inline std::uint64_t LineEndMask(const char* block) {
#if ZORVAND_SSE2
  const __m128i last = _mm_set1_epi8(static_cast<char>(LAST_MARKED));
  std::uint64_t mask = 0;
  for (std::size_t part = 0; part < LINE_END_BLOCK / 16; ++part) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    __m128i marked = _mm_cmpeq_epi8(_mm_min_epu8(bytes, last), bytes);
    mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(marked))} << (16 * part);
  }
  return mask;
#else
  return LineEndMaskPlain(block);
#endif
}

// The masks of the blocks of text[0, size), one for each LINE_END_BLOCK bytes
// from text on, into masks[0] to masks[(size - 1) / LINE_END_BLOCK]; the bits
// of the bytes from size on are clear. The bytes up to the end of the last
// block must be readable. The reader finds the masks of all the text it has
// read at once, in a loop that does nothing else, in the form tuning
// chooses (it must be one that CanRun): the AVX2 form looks at 32 bytes in
// one step (line_ends.cc).
void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks, Tuning tuning);

}  // namespace zorvand::platform
