// Bytes already in memory read as a file, for a reader that takes a file
// (the line reader) when the caller holds the bytes for another use too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::platform {

class MemoryFile final : public InputFile {
 public:
  // bytes must outlive the file.
  explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Read(std::span<char> buffer) override {
    std::size_t count = std::min(buffer.size(), bytes_.size() - at_);
    if (count > 0) std::memcpy(buffer.data(), bytes_.data() + at_, count);
    at_ += count;
    return count;
  }
  void Seek(std::uint64_t offset) override {
    at_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
  }
  std::uint64_t SizeHint() override { return bytes_.size(); }
  // The line reader looks past a Ctrl-Z with ReadAt, as it does in every
  // file of the platform.
  bool CanReadAt() const override { return true; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= bytes_.size()) return 0;
    std::size_t from = static_cast<std::size_t>(offset);
    std::size_t count = std::min(buffer.size(), bytes_.size() - from);
    std::memcpy(buffer.data(), bytes_.data() + from, count);
    return count;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace zorvand::platform
