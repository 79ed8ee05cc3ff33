/*
 * Moves the row of marks on by one step; the second test is no "else", so the mark that passes the
 * limit is written and erased in one step.
 */
#include "log/progress.h"

#include <string_view>

namespace zorvand::log {

void ProgressStep(ProgressIndicator& progress, char progressMark, platform::Console& console) {
  if (!progress.ProgressErasing) {
    console.Write(std::string_view(&progressMark, 1));
    ++progress.ProgressCount;
    progress.ProgressErasing = progress.ProgressCount > PROGRESS_LIMIT;
  }
  if (progress.ProgressErasing) {
    console.Write("\b \b");
    --progress.ProgressCount;
    // Erasing runs down to -1, one more than was counted, which also takes away the mark
    // BeginProgressLine wrote.
    progress.ProgressErasing = progress.ProgressCount >= 0;
  }
}

}  // namespace zorvand::log
