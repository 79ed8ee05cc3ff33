// The progress steps of the lines that a log's reading has read since they
// were last written. They are written together when the mark changes, and
// every AT_ONCE lines, so that a terminal still sees them as the scan goes;
// a read that fails drops those not yet written, the same for both forms
// of the reading (log_scan.cc, windowed_scan.h). The lines are counted here
// too, so that a line costs no more for the count form.
#pragma once

#include <cstdint>

#include "log/console_batch.h"
#include "log/progress.h"

namespace zorvand::log {

class PendingSteps {
 public:
  static constexpr std::uint32_t AT_ONCE = 2048;

  // mark is the mark of the steps to write, as the reading changes it.
  PendingSteps(bool marks, const char& mark, ConsoleBatch& batch)
      : marks_(marks), mark_(mark), batch_(batch) {}

  // A line read. Inline: the reading in turn counts every line.
  void Line() {
    if (++unwritten_ == AT_ONCE) Write();
  }
  // As many lines read, with the writes that as many calls of Line make.
  void Lines(std::uint64_t lines) {
    while (lines >= AT_ONCE - unwritten_) {
      lines -= AT_ONCE - unwritten_;
      unwritten_ = AT_ONCE;
      Write();
    }
    unwritten_ += static_cast<std::uint32_t>(lines);
  }
  // Writes the steps not yet written, with the mark as it is now.
  void Write() {
    linesRead_ += unwritten_;
    if (marks_) ProgressSteps(progress_, mark_, unwritten_, batch_);
    unwritten_ = 0;
  }
  // The lines whose steps have been written.
  std::uint64_t LinesRead() const { return linesRead_; }
  // Every line read so far, its step written or not.
  std::uint64_t Counted() const { return linesRead_ + unwritten_; }

 private:
  bool marks_;
  const char& mark_;
  ConsoleBatch& batch_;
  ProgressIndicator progress_;
  std::uint32_t unwritten_ = 0;
  std::uint64_t linesRead_ = 0;
};

}  // namespace zorvand::log
