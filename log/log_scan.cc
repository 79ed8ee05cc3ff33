#include "log/log_scan.h"

#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/run_logs.h"
#include "log/line_stamp.h"
#include "log/line_step.h"
#include "log/log_line.h"
#include "log/log_reading.h"
#include "log/log_style.h"
#include "log/opus_lines.h"
#include "log/window_helpers.h"
#include "log/windowed_scan.h"
#include "platform/line_reader.h"

namespace zorvand::log {
namespace {

static_assert(platform::LINE_PADDING >= KeySearch::SEARCH_PADDING,
              "the search loads whole blocks of the lines the reader hands out");

// The reading in turn: each line is applied as the step takes it.
class InTurn {
 public:
  explicit InTurn(LogReading& reading)
      : reading_(reading), steps_(reading.Steps()), credits_(reading.Credits()) {}

  void Line() { steps_.Line(); }
  void NotNewer(const LineStamp& stamp, Newness, std::string_view) { reading_.Dated(stamp, false); }
  void Newer(const LineStamp& stamp, const SearchedLine& found) {
    reading_.Dated(stamp, true);
    ++newerLines_;
    credits_.Apply(found);
    reading_.Applied(stamp);
  }
  std::uint64_t NewerLines() const { return newerLines_; }

 private:
  LogReading& reading_;
  PendingSteps& steps_;
  Attribution& credits_;
  std::uint64_t newerLines_ = 0;
};

// The log read line by line on the scan's own thread. Returns whether a new
// caller found the UserTable full.
template <typename Dating>
bool ReadLines(core::RunState& state, platform::LineReader& reader, platform::Console& console,
               const platform::LocalTime& now, Dating dating) {
  LogReading reading(state, console, now);
  Attribution& attribution = reading.Credits();
  LineStep<Dating> step(dating, ScanLineTest(state), attribution.Search(), attribution.Keys());
  InTurn inTurn(reading);
  reader.ForEachLine([&](std::string_view line)
                         __attribute__((always_inline)) { step.Take(line, inTurn); });
  reading.CountNewer(inTurn.NewerLines());
  return reading.End();
}

// The helpers of a scan, started for its first log large enough to be
// read in windows and kept for the others.
struct ScanHelpers {
  const ScanPlan& Plan;
  std::unique_ptr<WindowHelpers> Helpers;
  bool CannotStart = false;

  // The helpers, started if need be; null when the plan has none, or when
  // no thread can be started (the logs are then read in turn).
  WindowHelpers* Started() {
    if (Plan.Windows.Helpers == 0 || CannotStart) return nullptr;
    if (!Helpers) {
      try {
        Helpers = std::make_unique<WindowHelpers>(Plan.Windows.Helpers);
      } catch (const std::system_error&) {
        CannotStart = true;
      }
    }
    return Helpers.get();
  }
};

// One log, read as a node of its own: the caller on line, the date carried
// in the FrontDoor style and the attribution's flags of a call start afresh
// with it, so nothing of one node's calls passes to another's. now is the
// clock of the whole scan, today its day as the Opus dating sees it.
bool ReadLog(core::RunState& state, const platform::LocalTime& now, const OpusToday& today,
             platform::InputFile& file, std::string_view path, platform::Console& console,
             ScanHelpers& helpers) {
  const LogStyle style = LogStyleOf(state.Bbs.LogFormat);
  auto read = [&](auto dating) {
    if (file.CanReadAt() && file.SizeHint() >= helpers.Plan.WindowedFrom) {
      if (WindowHelpers* started = helpers.Started()) {
        return ReadInWindows(state, file, console, now, today, style,
                             helpers.Plan.Windows.WindowSize, *started);
      }
    }
    platform::LineReader reader(file, path);
    return ReadLines(state, reader, console, now, dating);
  };
  // A style the system does not know: no line is read, and the progress
  // line is left empty.
  auto unknown = [&] {
    console.Write("\n");
    return false;
  };
  return ForLogStyle(style, today, read, unknown);
}

// Opens, reads and closes one log, writing its progress line whole.
// Returns whether a new caller found the UserTable full.
bool ScanOneLog(core::RunState& state, platform::Platform& os, const platform::LocalTime& now,
                const OpusToday& today, std::string_view path, ScanHelpers& helpers) {
  std::unique_ptr<platform::InputFile> file = os.Open(path, platform::Access::Read);
  return ReadLog(state, now, today, *file, path, os.Out(), helpers);
}

}  // namespace

void ScanLog(core::RunState& state, platform::Platform& os) {
  ScanLogWith(state, os, ScanPlan{WindowPlan{os.ScanHelpers(), SCAN_WINDOW_SIZE}, WINDOWED_FROM});
}

void ScanLogWith(core::RunState& state, platform::Platform& os, const ScanPlan& plan) {
  platform::Console& console = os.Out();
  platform::StatusLine(console, "Processing Remote Access System Log");
  std::string style(LogStyleName(LogStyleOf(state.Bbs.LogFormat)));
  platform::StatusLine(console, "Log format is " + style + " Style");

  const platform::LocalTime now = core::RunClockOf(state, os);
  const OpusToday today = OpusTodayFor(now);
  std::vector<std::string_view> logs = core::RunLogs(state.Settings);
  ScanHelpers helpers{plan, nullptr, false};
  bool userTableFull = false;
  for (std::size_t node = 0; node < logs.size(); ++node) {
    if (node > 0) {
      platform::StatusLine(console, "Processing Node Log:(" + std::string(logs[node]) + ")");
    }
    userTableFull = ScanOneLog(state, os, now, today, logs[node], helpers) || userTableFull;
  }
  if (userTableFull) platform::StatusLine(console, "User table full: new callers not counted");
}

}  // namespace zorvand::log
