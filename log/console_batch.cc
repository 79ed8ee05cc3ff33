/*
 * Sends gathered text on to the console beneath: text with no room left in the block and error
 * lines first push out what came before them, which keeps the output in order.
 */
#include "log/console_batch.h"

#include <cstring>

namespace zorvand::log {

ConsoleBatch::~ConsoleBatch() {
  try {
    PassOn();
  } catch (const platform::IoError&) {
    // The run is ending on another error already.
  }
}

void ConsoleBatch::WriteAnyText(std::string_view text) {
  if (text.size() > pending_.size() - length_) PassOn();
  if (text.size() > pending_.size()) return console_.Write(text);
  std::memcpy(pending_.data() + length_, text.data(), text.size());
  length_ += text.size();
}

void ConsoleBatch::Flush() {
  PassOn();
  console_.Flush();
}

void ConsoleBatch::WriteErrorLine(std::string_view text) {
  PassOn();
  console_.WriteErrorLine(text);
}

void ConsoleBatch::PassOn() {
  if (length_ == 0) return;
  std::size_t length = length_;
  // Emptied before the write: if that throws, the destructor finds nothing left to send twice.
  length_ = 0;
  console_.Write(std::string_view(pending_.data(), length));
}

}  // namespace zorvand::log
