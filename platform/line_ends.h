// Finds where a line of a DOS text file may end (a carriage return, a line
// feed or a Ctrl-Z) in blocks of 64 bytes, as a mask with one bit per byte,
// so that the line reader finds the end of each line with one count of
// trailing zeros instead of a test per character. The mask marks every byte
// up to 0x1A, the three line ends among them: one comparison with SSE2 finds
// them all, and the other control characters, rare in a text, are passed
// over by the reader. The forms of the loop stand in platform/simd/
// (plain.h, sse2.h, avx2.h: LineEndMasks), chosen by a Tuning.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/simd/plain.h"
#include "platform/tuning.h"

namespace zorvand::platform {

inline constexpr std::size_t LINE_END_BLOCK = plain::LINE_END_BLOCK;
inline constexpr unsigned char LAST_MARKED = plain::LAST_MARKED;

// The masks of the blocks of text[0, size), one for each LINE_END_BLOCK bytes
// from text on, into masks[0] to masks[(size - 1) / LINE_END_BLOCK]: bit i
// of a block's mask is set when its byte i is at most LAST_MARKED, and the
// bits of the bytes from size on are clear. The bytes up to the end of the
// last block must be readable. The reader finds the masks of all the text
// it has read at once, in a loop that does nothing else, in the form
// tuning chooses (it must be one that CanRun): the AVX2 form looks at 32
// bytes in one step. A daily run over a FrontDoor log of 30 MB took
// 85.0 M instructions so, against 91.3 M with the mask of each block made
// as the reader reached it (bench/count_instructions.sh).
void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks, Tuning tuning);

}  // namespace zorvand::platform
