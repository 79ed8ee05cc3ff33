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

// What the windows applied so far found of where the next run starts.
void FindEnd(const WindowFindings& findings, std::uint64_t linesBefore, ReadingEnd& end) {
  // A line that drops the line held in the windows before (PlaceRules).
  if (findings.DropsHold) end.Held = false;
  if (findings.Held && !end.Held) {
    end.Held = true;
    end.HeldAt = findings.HeldAt;
    end.HeldLine = linesBefore + findings.HeldLine;
    end.HeldCarried = findings.HeldCarried;
  }
  if (findings.ReachedTextEnd) {
    end.TextEnd = findings.TextEnd;
    end.EndedAtCtrlZ = findings.EndsText;
  }
  if (findings.Lines > 0) {
    end.BeforeLast = findings.BeforeLast;
    end.AtEnd = findings.AtEnd;
  }
}

}  // namespace

bool ReadInWindows(core::RunState& state, platform::InputFile& file, platform::Console& console,
                   const platform::LocalTime& now, const OpusToday& today, LogStyle style,
                   std::uint64_t windowSize, WindowHelpers& helpers, const ReadingStart& start,
                   ReadingEnd& end) {
  WindowScan scan;
  scan.Starts = WindowStarts(file.SizeHint() - start.At, windowSize);
  for (std::uint64_t& at : scan.Starts) at += start.At;
  const std::uint64_t windows = scan.Starts.size() - 1;
  scan.Style = style;
  scan.Today = today;
  scan.Newer = ScanLineTest(state);
  scan.KeepStamps = state.Settings.HistoryOn;
  scan.StartDate = start.Carried;
  scan.Places = PlaceRules(style, scan.Newer, now);

  LogReading reading(state, console, now);
  reading.PassOver(start.LinesBefore, start.LinesBeforeDated);
  Attribution& attribution = reading.Credits();
  // The steps are written where the reading in turn writes them, so that a
  // failed read leaves the same marks on the console.
  PendingSteps& steps = reading.Steps();
  helpers.Begin(file, attribution.Keys(), attribution.Search(), scan);
  EndOfLog ending{helpers};

  end.TextEnd = start.At;
  end.BeforeLast = end.AtEnd = start.Carried;
  for (std::uint64_t n = 0; n < windows; ++n) {
    const WindowFindings& findings = helpers.Take(n);
    const std::uint64_t linesBefore = steps.Counted();
    WindowRecords records(findings.Records);
    WindowRecord record;
    std::uint64_t stepped = 0;
    while (records.Next(record, scan.KeepStamps)) {
      if (end.FirstDated == NO_LINE) end.FirstDated = linesBefore + record.Line;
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
    FindEnd(findings, linesBefore, end);
    bool ended = findings.EndsText;
    helpers.GiveBack(n);
    if (ended) break;
  }
  end.Lines = steps.Counted();
  return reading.End();
}

}  // namespace zorvand::log
