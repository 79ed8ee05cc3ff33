/*
 * Writes the two ends of the console line around one log's reading; both calls need the same value
 * of marks, since the counts are written only when no row was.
 */
#include "log/progress_line.h"

#include <string>
#include <string_view>

namespace zorvand::log {

void BeginProgressLine(platform::Console& console, bool marks, char firstMark) {
  console.Write(" \xFE Reading Log ");
  if (marks) console.Write(std::string_view(&firstMark, 1));
}

void EndProgressLine(platform::Console& console, bool marks, const LogCount& count) {
  if (!marks) {
    console.Write(std::to_string(count.LinesRead) + " lines, " + std::to_string(count.NewerLines) +
                  " newer than the last run");
  }
  console.Write("\n");
}

}  // namespace zorvand::log
