// The console line of one log's reading, in one of two forms. For a person
// at a terminal, "Reading Log " and a row of progress marks that grows and
// shrinks as the lines go by (progress.h). For anything else (a file, a
// pipe, cron's mail, the journal), where marks and backspaces are only
// noise, one plain line: "Reading Log N lines, M newer than the last run".
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zorvand::log {

// What the reading of one log went through.
struct LogCount {
  std::uint64_t LinesRead = 0;   // every line, whatever became of it
  std::uint64_t NewerLines = 0;  // the lines dated newer than the last run
};

// Opens the line: the BulletPrefix and "Reading Log ", then, with marks, the
// mark the row starts with.
void BeginProgressLine(platform::Console& console, bool marks, char firstMark);

// Ends the line: with marks, the line end after the row; otherwise the count
// and the line end.
void EndProgressLine(platform::Console& console, bool marks, const LogCount& count);

}  // namespace zorvand::log
