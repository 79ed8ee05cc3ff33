/*
 * Serves a bounded part of a shared file by offset, each part keeping its own place, and finds
 * line starts at which such parts can be cut.
 */
#include "platform/range_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zorvand::platform {

std::size_t RangeFile::Read(std::span<char> buffer) {
  if (at_ >= end_) {
    if (failureAtEnd_) std::rethrow_exception(failureAtEnd_);
    return 0;
  }
  std::uint64_t left = end_ - at_;
  // Cuts the last read to the part: from 4 to 10 with a buffer of 4, the reads give 4 bytes, then
  // 2.
  if (left < buffer.size()) buffer = buffer.first(static_cast<std::size_t>(left));
  std::size_t got = file_.ReadAt(at_, buffer);
  at_ += got;
  return got;
}

std::optional<std::uint64_t> AfterLineFeed(InputFile& file, std::uint64_t from,
                                           std::uint64_t* failedAt) {
  std::array<char, 4096> chunk;
  for (;;) {
    // Set before each read, as a throw from ReadAt leaves no later chance.
    if (failedAt != nullptr) *failedAt = from;
    std::size_t got = file.ReadAt(from, chunk);
    if (got == 0) return std::nullopt;
    const void* found = std::memchr(chunk.data(), '\n', got);
    if (found != nullptr) return from + (static_cast<const char*>(found) - chunk.data()) + 1;
    from += got;
  }
}

}  // namespace zorvand::platform
