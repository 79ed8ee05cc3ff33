#include "log/log_scan.h"

#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/run_logs.h"
#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/log_line.h"
#include "log/log_reading.h"
#include "log/opus_lines.h"
#include "log/window_helpers.h"
#include "log/windowed_scan.h"
#include "platform/line_reader.h"

namespace zorvand::log {
namespace {

static_assert(platform::LINE_PADDING >= KeySearch::SEARCH_PADDING,
              "the search loads whole blocks of the lines the reader hands out");

constexpr std::uint8_t OPUS_STYLE = 0;
constexpr std::uint8_t FRONTDOOR_STYLE = 1;

// The loop both styles share; they differ in how a line is dated and where
// a caller's name starts. dateLine(trimmed, stamp) returns whether the line
// is dated. Returns whether a new caller found the UserTable full.
template <typename DateLine>
bool ReadLines(core::RunState& state, platform::LineReader& reader, platform::Console& console,
               const platform::LocalTime& now, int nameColumn, DateLine dateLine) {
  LogReading reading(state, console, now);
  Attribution& attribution = reading.Credits();
  PendingSteps& steps = reading.Steps();
  const NewerLineTest newerTest = ScanLineTest(state);
  std::uint64_t newerLines = 0;
  reader.ForEachLine([&](std::string_view line) {
    std::string_view trimmed = TrimSpaces(line);
    steps.Line();
    if (trimmed.size() < MIN_EXAMINED_LENGTH) return;
    LineStamp stamp;
    if (!dateLine(trimmed, stamp)) return;
    bool newer = newerTest.IsNewer(stamp);
    reading.Dated(stamp, newer);
    if (!newer) return;
    ++newerLines;
    // The search raises what it looks at, and the dating took its few
    // columns raised already: no line is raised in full.
    attribution.AttributeTrimmed(trimmed, nameColumn);
    reading.Applied(stamp);
  });
  reading.CountNewer(newerLines);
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
  bool known = state.Bbs.LogFormat == OPUS_STYLE || state.Bbs.LogFormat == FRONTDOOR_STYLE;
  if (known && file.CanReadAt() && file.SizeHint() >= helpers.Plan.WindowedFrom) {
    if (WindowHelpers* started = helpers.Started()) {
      return ReadInWindows(state, file, console, now, today, state.Bbs.LogFormat == FRONTDOOR_STYLE,
                           helpers.Plan.Windows.WindowSize, *started);
    }
  }
  platform::LineReader reader(file, path);
  if (state.Bbs.LogFormat == OPUS_STYLE) {
    return ReadLines(state, reader, console, now, OPUS_NAME_COLUMN,
                     [&today](std::string_view line, LineStamp& stamp) {
                       return DateOpusLine(line, today, stamp);
                     });
  }
  if (state.Bbs.LogFormat == FRONTDOOR_STYLE) {
    HeaderDate carried;
    return ReadLines(state, reader, console, now, FRONTDOOR_NAME_COLUMN,
                     [&carried](std::string_view line, LineStamp& stamp) {
                       return DateFrontDoorLine(line, carried, stamp);
                     });
  }
  // A style the system does not know: no line is read, and the progress
  // line is left empty.
  console.Write("\n");
  return false;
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
  std::string style = state.Bbs.LogFormat == OPUS_STYLE ? "Opus" : "Frontdoor";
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
  if (userTableFull) console.WriteWarning("User table full: new callers not counted");
}

}  // namespace zorvand::log
