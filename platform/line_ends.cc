/*
 * Fills one 64-bit mask for each 64-byte block of a text in the form that tuning picks. Each form
 * loads whole blocks, so it may also mark bytes after the text. Clearing those bits in the last
 * mask comes after the loop, so that the result depends on the text alone.
 */
#include "platform/line_ends.h"

#if ZORVAND_AVX2
#include <immintrin.h>
#endif

namespace zorvand::platform {
namespace {

// The bytes from size on are no line ends.
void ClearPastText(std::size_t size, std::uint64_t* masks) {
  std::size_t inLast = size % LINE_END_BLOCK;
  // For size 70, inLast is 6 and masks[1] keeps its low six bits. When size is a multiple of 64
  // there is no partial block, and the index would be one past the last mask.
  if (inLast != 0) masks[size / LINE_END_BLOCK] &= (std::uint64_t{1} << inLast) - 1;
}

template <std::uint64_t (*Mask)(const char*)>
void MasksOfBlocks(const char* text, std::size_t size, std::uint64_t* masks) {
  for (std::size_t block = 0; block * LINE_END_BLOCK < size; ++block) {
    masks[block] = Mask(text + block * LINE_END_BLOCK);
  }
}

#if ZORVAND_AVX2
// As LineEndMask, two steps of 32 bytes for a block.
ZORVAND_AVX2_CODE void MasksOfBlocksAvx2(const char* text, std::size_t size, std::uint64_t* masks) {
  const __m256i last = _mm256_set1_epi8(static_cast<char>(LAST_MARKED));
  for (std::size_t block = 0; block * LINE_END_BLOCK < size; ++block) {
    const char* at = text + block * LINE_END_BLOCK;
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    // The cast matters: movemask returns a signed int, and a mark on byte 31 would otherwise
    // sign-extend over the high half of the mask.
    auto lowMarks = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(low, last), low)));
    auto highMarks = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(high, last), high)));
    masks[block] = lowMarks | std::uint64_t{highMarks} << 32;
  }
}
#endif

}  // namespace

void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks, Tuning tuning) {
  if (size == 0) return;
#if ZORVAND_AVX2
  if (tuning == Tuning::Avx2) {
    MasksOfBlocksAvx2(text, size, masks);
    return ClearPastText(size, masks);
  }
#endif
  if (tuning == Tuning::Plain) {
    MasksOfBlocks<LineEndMaskPlain>(text, size, masks);
  } else {
    MasksOfBlocks<LineEndMask>(text, size, masks);
  }
  ClearPastText(size, masks);
}

}  // namespace zorvand::platform
