/*
 * Raises a trimmed line into the buffer, with SSE2 or plain code as the tuning says.
 */
#include "log/log_line.h"

#include <algorithm>

#include "platform/simd/sse2.h"

namespace zorvand::log {

std::string_view LogLineBuffer::Raise(std::string_view trimmed, platform::Tuning tuning) {
  // Text beyond the buffer's size is cut off.
  std::size_t length = std::min(trimmed.size(), chars_.size());
  if (platform::TakesSse2(tuning)) {
    platform::sse2::RaiseInto(trimmed.data(), length, chars_.data());
  } else {
    platform::plain::RaiseInto(trimmed.data(), length, chars_.data());
  }
  return std::string_view(chars_.data(), length);
}

}  // namespace zorvand::log
