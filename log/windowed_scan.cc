#include "log/windowed_scan.h"

#include <memory>

#include "log/attribution.h"
#include "log/console_batch.h"
#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/pending_steps.h"
#include "log/progress.h"
#include "log/progress_line.h"
#include "log/visit_clock.h"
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
                   const platform::LocalTime& now, const OpusToday& today, bool frontDoor,
                   std::uint64_t windowSize, WindowHelpers& helpers) {
  WindowScan scan;
  scan.Starts = WindowStarts(file.SizeHint(), windowSize);
  const std::uint64_t windows = scan.Starts.size() - 1;
  scan.FrontDoor = frontDoor;
  scan.Today = today;
  scan.LastRunStamp = LastRunStamp(state);
  scan.NameColumn = frontDoor ? FRONTDOOR_NAME_COLUMN : OPUS_NAME_COLUMN;
  scan.KeepStamps = state.Settings.HistoryOn;

  state.CurrentCaller = "";
  auto attribution = std::make_unique<Attribution>(state);
  helpers.Begin(file, attribution->Keys(), attribution->Search(), scan);
  EndOfLog ending{helpers};

  const bool marks = console.WantsProgressMarks();
  BeginProgressLine(console, marks, state.ProgressMark);
  std::unique_ptr<VisitClock> visits;
  if (state.Settings.HistoryOn) {
    visits = std::make_unique<VisitClock>(state, core::HistoryDate{now.Year, now.Month, now.Day});
  }
  bool visitsOpen = false;
  ConsoleBatch batch(console);
  LogCount count;
  // The steps written where the reading in turn writes them, so that a
  // failed read leaves the same marks on the console.
  PendingSteps steps(marks, state.ProgressMark, batch);

  for (std::uint64_t n = 0; n < windows; ++n) {
    const WindowFindings& findings = helpers.Take(n);
    WindowRecords records(findings.Records);
    WindowRecord record;
    std::uint64_t stepped = 0;
    while (records.Next(record, scan.KeepStamps)) {
      steps.Lines(record.Line + 1 - stepped);
      stepped = record.Line + 1;
      if (visitsOpen) {
        visits->LineDated(record.Stamp);
        visitsOpen = false;
      }
      char mark = record.Newer ? 'o' : '.';
      if (mark != state.ProgressMark) {
        steps.Write();
        state.ProgressMark = mark;
      }
      if (!record.Newer || !record.Searched) continue;
      attribution->Apply(record.Found);
      if (visits && !attribution->LineVisits().empty()) {
        visits->DoorsEntered(record.Stamp, attribution->LineVisits());
        visitsOpen = visits->HasOpenVisits();
      }
    }
    steps.Lines(findings.Lines - stepped);
    count.NewerLines += findings.NewerLines;
    if (findings.Failure) std::rethrow_exception(findings.Failure);
    bool ended = findings.EndsText;
    helpers.GiveBack(n);
    if (ended) break;
  }
  if (visits) visits->LogEnded();
  steps.Write();
  count.LinesRead = steps.LinesRead();
  batch.PassOn();
  EndProgressLine(console, marks, count);
  return attribution->UserTableFull();
}

}  // namespace zorvand::log
