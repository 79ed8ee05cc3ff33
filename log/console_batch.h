// Gathers the console output of the log scan, a progress mark or two per
// line, into blocks, so that a mark costs an append instead of a trip
// through the console's character conversion. A block is passed on every
// BLOCK_SIZE bytes, about two thousand lines, a fraction of a millisecond
// of the scan: on a terminal the marks still appear as the scan goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::log {

class ConsoleBatch final : public platform::Console {
 public:
  static constexpr std::size_t BLOCK_SIZE = 4096;

  explicit ConsoleBatch(platform::Console& console) : console_(console) {}
  // Passes on what is left; a failure then can no longer be reported.
  ~ConsoleBatch() override;
  ConsoleBatch(const ConsoleBatch&) = delete;
  ConsoleBatch& operator=(const ConsoleBatch&) = delete;

  void Write(std::string_view text) override {
    // A mark or an erasure goes straight into the block while there is room.
    if (text.size() <= SHORT_TEXT && length_ <= BLOCK_SIZE - SHORT_TEXT) {
      std::memcpy(pending_.data() + length_, text.data(), text.size());
      length_ += text.size();
      return;
    }
    WriteAnyText(text);
  }
  // Passes on what has been gathered, then flushes the console.
  void Flush() override;
  void WriteErrorLine(std::string_view text) override;
  bool WantsProgressMarks() const override { return console_.WantsProgressMarks(); }

  // Passes on what has been gathered, in order, without flushing.
  void PassOn();

 private:
  static constexpr std::size_t SHORT_TEXT = 4;

  void WriteAnyText(std::string_view text);

  platform::Console& console_;
  std::array<char, BLOCK_SIZE> pending_{};
  std::size_t length_ = 0;
};

}  // namespace zorvand::log
