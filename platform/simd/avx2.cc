/*
 * Builds one 64-bit mask per block of text, low half first, with a bit set for each byte up to
 * LAST_MARKED.
 */
#include "platform/simd/avx2.h"

#if ZORVAND_AVX2

namespace zorvand::platform::avx2 {

ZORVAND_AVX2_CODE void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks) {
  const __m256i last = _mm256_set1_epi8(static_cast<char>(plain::LAST_MARKED));
  for (std::size_t block = 0; block * plain::LINE_END_BLOCK < size; ++block) {
    const char* at = text + block * plain::LINE_END_BLOCK;
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    // AVX2 orders bytes only as signed, so an unsigned minimum is used: 0x0D stays itself and
    // matches, 0x80 becomes 0x1A and does not.
    auto lowMarks = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(low, last), low)));
    auto highMarks = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(high, last), high)));
    // Were lowMarks a signed int, its bit 31 would spread over the high half.
    masks[block] = lowMarks | std::uint64_t{highMarks} << 32;
  }
}

}  // namespace zorvand::platform::avx2

#endif
