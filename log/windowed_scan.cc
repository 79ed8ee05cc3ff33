#include "log/windowed_scan.h"

#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/log_reading.h"
#include "log/window_helpers.h"
#include "log/window_reading.h"

namespace zorvand::log {
namespace {

// Whatever way the reading of a log ends, the helpers are done with it
// before its file is closed.
struct EndOfLog {
  WindowHelpers& Helpers;
  ~EndOfLog() { Helpers.End(); }
};

}  // namespace

bool ReadInWindows(core::RunState& state, platform::InputFile& file, platform::Console& console,
                   const platform::LocalTime& now, const OpusToday& today, LogStyle style,
                   std::uint64_t windowSize, WindowHelpers& helpers) {
  WindowScan scan;
  scan.Starts = WindowStarts(file.SizeHint(), windowSize);
  const std::uint64_t windows = scan.Starts.size() - 1;
  scan.Style = style;
  scan.Today = today;
  scan.Newer = ScanLineTest(state);
  scan.KeepStamps = state.Settings.HistoryOn;

  LogReading reading(state, console, now);
  Attribution& attribution = reading.Credits();
  // The steps are written where the reading in turn writes them, so that a
  // failed read leaves the same marks on the console.
  PendingSteps& steps = reading.Steps();
  helpers.Begin(file, attribution.Keys(), attribution.Search(), scan);
  EndOfLog ending{helpers};

  for (std::uint64_t n = 0; n < windows; ++n) {
    const WindowFindings& findings = helpers.Take(n);
    WindowRecords records(findings.Records);
    WindowRecord record;
    std::uint64_t stepped = 0;
    while (records.Next(record, scan.KeepStamps)) {
      steps.Lines(record.Line + 1 - stepped);
      stepped = record.Line + 1;
      reading.Dated(record.Stamp, record.Newer);
      if (!record.Newer || !record.Searched) continue;
      attribution.Apply(record.Found);
      reading.Applied(record.Stamp);
    }
    steps.Lines(findings.Lines - stepped);
    reading.CountNewer(findings.NewerLines);
    if (findings.Failure) std::rethrow_exception(findings.Failure);
    bool ended = findings.EndsText;
    helpers.GiveBack(n);
    if (ended) break;
  }
  return reading.End();
}

}  // namespace zorvand::log
