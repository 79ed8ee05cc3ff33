/*
 * Raises a line into the buffer's array, each loop going on where the wider one stopped. Both
 * forms share that array, so either call overwrites the other's result.
 */
#include "log/log_line.h"

#include <algorithm>

namespace zorvand::log {

std::string_view LogLineBuffer::Raise(std::string_view trimmed) {
  // Longer input is cut to the array's size.
  std::size_t length = std::min(trimmed.size(), chars_.size());
  const char* from = trimmed.data();
  std::size_t i = 0;
#if ZORVAND_SSE2
  // With SSE2, 45 characters go as two sixteens, one eight and five singles.
  for (; i + 16 <= length; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(chars_.data() + i), RaisedSixteen(bytes));
  }
#endif
  for (; i + 8 <= length; i += 8) {
    std::uint64_t raised = RaisedEight(EightCharacters(from + i));
    // Shifts take the lowest byte first, matching EightCharacters on either byte order.
    for (std::size_t k = 0; k < 8; ++k) chars_[i + k] = static_cast<char>(raised >> (8 * k));
  }
  for (; i < length; ++i) chars_[i] = Raised(from[i]);
  return std::string_view(chars_.data(), length);
}

std::string_view LogLineBuffer::RaisePlain(std::string_view trimmed) {
  std::size_t length = std::min(trimmed.size(), chars_.size());
  for (std::size_t i = 0; i < length; ++i) chars_[i] = Raised(trimmed[i]);
  return std::string_view(chars_.data(), length);
}

}  // namespace zorvand::log
