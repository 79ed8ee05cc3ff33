// The log scan: reads each log of the run once, from its first line, or
// from where the last run stopped (resume_point.h), to its end, dates every
// line in the logs' style, and credits every door entry
// newer than the previous run and not newer than the run's moment
// (core/run_moment.h) to the door and to the caller on line in that log. The console shows the
// style and a progress line per log (progress_line.h).
#pragma once

#include <cstdint>
#include <vector>

#include "core/run_state.h"
#include "core/state_file.h"
#include "log/windowed_scan.h"
#include "platform/platform.h"

namespace zorvand::log {

// A log of WINDOWED_FROM bytes or more is read in windows of SCAN_WINDOW_SIZE
// by the platform's ScanHelpers (windowed_scan.h), any other in turn. A
// window of a megabyte is some 27,000 lines, a few milliseconds of a
// helper's work: large enough that finding its first line costs little, and
// small enough that the helpers' findings stay within a few megabytes.
inline constexpr std::uint64_t SCAN_WINDOW_SIZE = std::uint64_t{1} << 20;
inline constexpr std::uint64_t WINDOWED_FROM = 8 * SCAN_WINDOW_SIZE;

struct ScanPlan {
  WindowPlan Windows;
  std::uint64_t WindowedFrom = WINDOWED_FROM;
};

// Where the last run left each log, and where this run leaves them
// (resume_point.h): a scan given these starts each log where its entry in
// Last allows, and adds to Reached the place of each log it reads, in
// order, when the run has taken its moment.
struct LogPlaces {
  const core::StateRecord* Last = nullptr;
  std::vector<core::LogPlace> Reached;
};

// The whole step. Reads the logs of core::RunLogs in order (RunSettings
// LogFile, then each NodeLogs), all in the BBS's LogFormat (0 Opus,
// 1 FrontDoor; for any other value no line is read), the last-run stamp,
// the run's clock and moment (RunClock, MomentDate, MomentTime) and the
// DoorTable; changes the doors' Uses and SeenThisCall, the UserTable,
// CurrentCaller and ProgressMark; with HistoryOn, appends a row with its
// minutes to History for every visit to a door (see visit_clock.h). Each log
// is a node of its own: it starts with nobody on line, no carried date and no
// open visit, while the tables, the last-run stamp and the progress mark are
// shared. A line dated after the run's moment is, for this run, a line that
// is not newer (NewerLineTest): its mark is that of an older line, it is not
// in the count of newer lines and credits nothing, but it still ends the
// visits before it. Opus-style logs are dated against the day of the run's
// clock (core::RunClockOf), one day for the whole scan. Every log after the
// first is announced by the StatusLine "Processing Node Log:(PATH)"; each log
// has its progress line, in the form the console wants, marks or count,
// ended with its line end; after the last, if a new caller found the
// UserTable full, the StatusLine "User table full: new callers not counted".
// Failing to open or read a log throws platform::IoError; the logs before it
// have been credited by then. Without places, every log is read whole.
void ScanLog(core::RunState& state, platform::Platform& os, LogPlaces* places = nullptr);

// The same with the logs read as plan says, for the tests to read small
// logs in small windows.
void ScanLogWith(core::RunState& state, platform::Platform& os, const ScanPlan& plan,
                 LogPlaces* places = nullptr);

}  // namespace zorvand::log
