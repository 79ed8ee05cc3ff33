// The progress indicator of the log scan: after "Reading Log " a row of
// marks grows by one per line read up to PROGRESS_LIMIT + 1 marks, then
// shrinks by one per line (backspace, space, backspace) until none is left,
// and grows again: the row is empty after line 122 and every 123 lines after
// that. The mark is "o" once the last line dated was newer than the last
// run, "." otherwise.
#pragma once

#include <algorithm>
#include <array>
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

namespace progress_parts {

// The erasures of the longest run of them, end to end.
inline constexpr std::size_t ERASURE_LENGTH = 3;
inline constexpr auto ERASURES = [] {
  std::array<char, (PROGRESS_LIMIT + 1) * ERASURE_LENGTH> erasures{};
  for (std::size_t at = 0; at < erasures.size(); at += ERASURE_LENGTH) {
    erasures[at] = '\b';
    erasures[at + 1] = ' ';
    erasures[at + 2] = '\b';
  }
  return erasures;
}();

}  // namespace progress_parts

// The same as steps calls of ProgressStep with one mark, in runs: the steps
// that only write the mark, and those that only erase, are each written at
// once. The scan gathers the steps of the lines that share a mark, so that a
// line costs a count instead of a step.
template <typename Output>
void ProgressSteps(ProgressIndicator& progress, char progressMark, std::uint32_t steps,
                   Output& console) {
  using namespace progress_parts;
  std::array<char, PROGRESS_LIMIT + 1> marks;
  marks.fill(progressMark);
  while (steps > 0) {
    std::int16_t count = progress.ProgressCount;
    if (!progress.ProgressErasing && count == PROGRESS_LIMIT) {
      ProgressStep(progress, progressMark, console);  // the mark past the limit, erased at once
      --steps;
      continue;
    }
    // Growing, the steps up to the limit write a mark each; erasing, every
    // step until the count falls below 0 writes an erasure.
    bool erasing = progress.ProgressErasing;
    std::uint32_t run = std::min<std::uint32_t>(
        steps, static_cast<std::uint32_t>(erasing ? count + 1 : PROGRESS_LIMIT - count));
    if (erasing) {
      console.Write(std::string_view(ERASURES.data(), run * ERASURE_LENGTH));
      progress.ProgressCount = static_cast<std::int16_t>(count - run);
      progress.ProgressErasing = progress.ProgressCount >= 0;
    } else {
      console.Write(std::string_view(marks.data(), run));
      progress.ProgressCount = static_cast<std::int16_t>(count + run);
    }
    steps -= run;
  }
}

}  // namespace zorvand::log
