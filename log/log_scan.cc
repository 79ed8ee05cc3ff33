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
#include "log/resume_point.h"
#include "log/window_helpers.h"
#include "log/windowed_scan.h"
#include "platform/line_reader.h"
#include "platform/range_file.h"

namespace zorvand::log {
namespace {

static_assert(platform::LINE_PADDING >= KeySearch::SEARCH_PADDING,
              "the search loads whole blocks of the lines the reader hands out");

// The reading in turn: each line is applied as the step takes it, and the
// first line that holds back the next run's start is kept in end.
template <typename Dating>
class InTurn {
 public:
  InTurn(LogReading& reading, const PlaceRules& rules, const platform::LineReader& reader,
         std::uint64_t readerAt, ReadingEnd& end)
      : reading_(reading),
        steps_(reading.Steps()),
        credits_(reading.Credits()),
        rules_(rules),
        reader_(reader),
        readerAt_(readerAt),
        end_(end) {}

  void Line() { steps_.Line(); }
  void NotNewer(const LineStamp& stamp, Newness newness, std::string_view line,
                const HeaderDate& before) {
    reading_.Dated(stamp, false);
    Dated(stamp);
    if (!end_.Held && rules_.HoldsBack(stamp, newness)) Hold(line, before);
  }
  void Newer(const LineStamp& stamp, const SearchedLine& found) {
    reading_.Dated(stamp, true);
    Dated(stamp);
    ++newerLines_;
    credits_.Apply(found);
    reading_.Applied(stamp);
  }
  std::uint64_t NewerLines() const { return newerLines_; }

 private:
  void Dated(const LineStamp& stamp) {
    if (end_.FirstDated == NO_LINE) end_.FirstDated = steps_.Counted() - 1;
    if (end_.Held && rules_.DropsHold(stamp)) end_.Held = false;
  }
  void Hold(std::string_view line, const HeaderDate& before) {
    end_.Held = true;
    end_.HeldAt = readerAt_ + reader_.OffsetOf(line);
    end_.HeldLine = steps_.Counted() - 1;
    end_.HeldCarried = before;
  }

  LogReading& reading_;
  PendingSteps& steps_;
  Attribution& credits_;
  const PlaceRules& rules_;
  const platform::LineReader& reader_;
  std::uint64_t readerAt_;
  ReadingEnd& end_;
  std::uint64_t newerLines_ = 0;
};

// The log read line by line on the scan's own thread, from start on;
// alone when the scan has no helpers, whose searches would each keep a
// table of the lines remembered beside this one's. Returns whether a new
// caller found the UserTable full.
template <typename Dating>
bool ReadLines(core::RunState& state, platform::InputFile& file, std::string_view path,
               platform::Console& console, const platform::LocalTime& now, Dating dating,
               const ReadingStart& start, bool alone, ReadingEnd& end) {
  LogReading reading(state, console, now);
  reading.PassOver(start.LinesBefore, start.LinesBeforeDated);
  Attribution& attribution = reading.Credits();
  if (alone) attribution.Search().RememberManyLines();
  dating.StartFrom(start.Carried);
  const NewerLineTest test = ScanLineTest(state);
  LineStep<Dating> step(dating, test, attribution.Search(), attribution.Keys());
  const PlaceRules rules(Dating::STYLE, test, now);
  platform::RangeFile rest(file, start.At, platform::RangeFile::TO_THE_END);
  platform::InputFile& source = start.At > 0 ? static_cast<platform::InputFile&>(rest) : file;
  platform::LineReader reader(source, path);
  InTurn<Dating> inTurn(reading, rules, reader, start.At, end);
  reader.ForEachLine([&](std::string_view line)
                         __attribute__((always_inline)) { step.Take(line, inTurn); });
  reading.CountNewer(inTurn.NewerLines());
  end.Lines = reading.Steps().Counted();
  end.TextEnd = start.At + reader.TextEnd();
  end.EndedAtCtrlZ = reader.EndedAtCtrlZ();
  end.BeforeLast = Dating::DateOf(step.BeforeLastLine());
  end.AtEnd = Dating::DateOf(step.Dates().State());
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

// One log, read as a node of its own from start on: the caller on line,
// the date carried in the FrontDoor style and the attribution's flags of a
// call start afresh with it, so nothing of one node's calls passes to
// another's. now is the clock of the whole scan, today its day as the
// Opus dating sees it.
bool ReadLog(core::RunState& state, const platform::LocalTime& now, const OpusToday& today,
             platform::InputFile& file, std::string_view path, platform::Console& console,
             ScanHelpers& helpers, const ReadingStart& start, ReadingEnd& end) {
  const LogStyle style = LogStyleOf(state.Bbs.LogFormat);
  auto read = [&](auto dating) {
    std::uint64_t size = file.SizeHint();
    if (file.CanReadAt() && size >= start.At && size - start.At >= helpers.Plan.WindowedFrom) {
      if (WindowHelpers* started = helpers.Started()) {
        return ReadInWindows(state, file, console, now, today, style,
                             helpers.Plan.Windows.WindowSize, *started, start, end);
      }
    }
    bool alone = helpers.Plan.Windows.Helpers == 0;
    return ReadLines(state, file, path, console, now, dating, start, alone, end);
  };
  // A style the system does not know: no line is read, and the progress
  // line is left empty.
  auto unknown = [&] {
    console.Write("\n");
    return false;
  };
  return ForLogStyle(style, today, read, unknown);
}

// Opens, reads and closes one log, writing its progress line whole: from
// where the last run stopped, when places allow. Returns whether a new
// caller found the UserTable full.
bool ScanOneLog(core::RunState& state, platform::Platform& os, const platform::LocalTime& now,
                const OpusToday& today, std::string_view path, ScanHelpers& helpers,
                LogPlaces* places) {
  std::unique_ptr<platform::InputFile> file = os.Open(path, platform::Access::Read);
  const LogStyle style = LogStyleOf(state.Bbs.LogFormat);
  const core::ShortText<12> moment = MomentStamp(state);
  // A place is kept only by a run that took its moment, of a log it reads.
  bool placed =
      places != nullptr && !moment.Empty() && style != LogStyle::Unknown && file->CanReadAt();
  ReadingStart start;
  if (placed && places->Last != nullptr) {
    ResumeJudgement judgement =
        JudgeLogPlace(places->Last->LogAt(path), *file, LastRunStamp(state).View(), style);
    if (judgement.Verdict == ResumeVerdict::Resumes) start = judgement.Start;
  }
  ReadingEnd end;
  bool userTableFull = ReadLog(state, now, today, *file, path, os.Out(), helpers, start, end);
  if (placed) {
    std::optional<core::LogPlace> place =
        PlaceReached(path, *file, start, end, style, moment.View());
    if (place) places->Reached.push_back(std::move(*place));
  }
  return userTableFull;
}

}  // namespace

void ScanLog(core::RunState& state, platform::Platform& os, LogPlaces* places) {
  ScanLogWith(state, os, ScanPlan{WindowPlan{os.ScanHelpers(), SCAN_WINDOW_SIZE}, WINDOWED_FROM},
              places);
}

void ScanLogWith(core::RunState& state, platform::Platform& os, const ScanPlan& plan,
                 LogPlaces* places) {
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
    userTableFull = ScanOneLog(state, os, now, today, logs[node], helpers, places) || userTableFull;
  }
  if (userTableFull) console.WriteWarning("User table full: new callers not counted");
}

}  // namespace zorvand::log
