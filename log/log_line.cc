#include "log/log_line.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zorvand::log {

std::string_view LogLineBuffer::Raise(std::string_view trimmed) {
  std::size_t length = std::min(trimmed.size(), chars_.size());
  const char* from = trimmed.data();
  std::size_t i = 0;
#ifdef __SSE2__
  // Sixteen at a time: "a" to "z" moved to the bottom of the signed range
  // are the bytes below its 27th value.
  const __m128i toBottom = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
  const __m128i pastZ = _mm_set1_epi8(static_cast<char>(0x80 + 26));
  const __m128i caseBit = _mm_set1_epi8(0x20);
  for (; i + 16 <= length; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(bytes, toBottom), pastZ);
    bytes = _mm_sub_epi8(bytes, _mm_and_si128(lower, caseBit));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(chars_.data() + i), bytes);
  }
#endif
  for (; i + 8 <= length; i += 8) {
    std::uint64_t raised = RaisedEight(EightCharacters(from + i));
    for (std::size_t k = 0; k < 8; ++k) chars_[i + k] = static_cast<char>(raised >> (8 * k));
  }
  for (; i < length; ++i) chars_[i] = Raised(from[i]);
  return std::string_view(chars_.data(), length);
}

}  // namespace zorvand::log
