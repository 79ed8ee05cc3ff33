// The progress indicator of the log scan: after "Reading Log " a row of
// marks grows by one per line read up to PROGRESS_LIMIT + 1 marks, then
// shrinks by one per line (backspace, space, backspace) until none is left,
// and grows again: the row is empty after line 122 and every 123 lines after
// that. The mark is "o" once the last line dated was newer than the last
// run, "." otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::log {

inline constexpr std::int16_t PROGRESS_LIMIT = 60;

struct ProgressIndicator {
  std::int16_t ProgressCount = 0;
  bool ProgressErasing = false;
};

// One step, run once for every line read, whatever becomes of the line:
// while growing, writes progressMark and counts it; once the count passes
// PROGRESS_LIMIT (at once, in the same step) and until it falls below 0,
// erases one mark. console is a platform::Console, or the scan's
// ConsoleBatch, whose Write the step then calls directly.
template <typename Output>
void ProgressStep(ProgressIndicator& progress, char progressMark, Output& console) {
  if (!progress.ProgressErasing) {
    console.Write(std::string_view(&progressMark, 1));
    ++progress.ProgressCount;
    progress.ProgressErasing = progress.ProgressCount > PROGRESS_LIMIT;
  }
  if (progress.ProgressErasing) {
    console.Write("\b \b");
    --progress.ProgressCount;
    progress.ProgressErasing = progress.ProgressCount >= 0;
  }
}

}  // namespace zorvand::log
