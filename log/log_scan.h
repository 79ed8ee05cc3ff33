// The log scan: reads the BBS system log once, from its first line to its
// end, dates every line in the log's style, and credits every door entry
// newer than the previous run to the door and to the caller on line. The
// console shows the style and a row of progress marks.
#pragma once

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::log {

// The whole step. Reads RunSettings LogFile, the BBS's LogFormat (0 Opus,
// 1 FrontDoor; for any other value no line is read), the last-run stamp and
// the DoorTable; changes the doors' Uses and SeenThisCall, the UserTable,
// CurrentCaller and ProgressMark; with HistoryOn, appends a row with its
// minutes to History for every visit to a door (see visit_clock.h). The clock is read once, so an Opus-style
// log is dated against one day for the whole scan. Ends the console line of
// progress marks; if a new caller found the UserTable full, then writes the
// StatusLine "User table full: new callers not counted". Failing to open or
// read the log throws platform::IoError.
void ScanLog(core::RunState& state, platform::Platform& os);

}  // namespace zorvand::log
