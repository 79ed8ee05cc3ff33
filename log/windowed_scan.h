// The reading of one large log in windows (window_reading.h), each read by
// one of a few helper threads while the scan's own thread applies what they
// found in the order of the log: the same credits, the same progress line
// and the same failure at the same line as the reading in turn of
// log_scan.cc, which stays the form for small logs and the one the tests
// compare this with.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/run_state.h"
#include "log/log_style.h"
#include "log/opus_lines.h"
#include "log/resume_point.h"
#include "platform/platform.h"

namespace zorvand::log {

// How a log is read in windows.
struct WindowPlan {
  unsigned Helpers = 0;  // threads that read windows, besides the scan's own
  std::uint64_t WindowSize = 0;
};

class WindowHelpers;

// The whole reading of one log, as ReadLines in log_scan.cc does it: from
// the progress line's start to its end, in the style given (Opus or
// FrontDoor), in windows of windowSize (window_reading.h) that helpers
// read, from start on, and what it found of where the next run starts in
// end. file must CanReadAt. Returns whether a new caller found the
// UserTable full.
bool ReadInWindows(core::RunState& state, platform::InputFile& file, platform::Console& console,
                   const platform::LocalTime& now, const OpusToday& today, LogStyle style,
                   std::uint64_t windowSize, WindowHelpers& helpers, const ReadingStart& start,
                   ReadingEnd& end);

}  // namespace zorvand::log
