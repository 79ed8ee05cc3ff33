// The checks of the logs and the doors: how each log's lines are dated
// against CONFIG.RA's style and the clock, which door keys stand in the
// lines that bring a caller on line or in no line at all, and what the
// next run would credit each door, found by the run's own scan.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/check_bbs.h"
#include "core/run_logs.h"
#include "log/attribution.h"
#include "log/frontdoor_lines.h"
#include "log/key_search.h"
#include "log/log_scan.h"
#include "log/log_survey.h"
#include "log/resume_point.h"

namespace zorvand::check {
namespace {

using platform::IoError;

// "YY-MM-DD HH:MM:SS" of a line's stamp.
std::string ShownStamp(const log::LineStamp& stamp) {
  return check::ShownStamp(stamp.LineDate(), stamp.LineTime());
}

// Seconds since 1970 of a date and time on the local clock, or nothing
// for one that is no date and time.
std::optional<std::int64_t> SecondsOf(int year, int month, int day, int hour, int minute,
                                      int second) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                            std::chrono::day{unsigned(day)}};
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    return std::nullopt;
  }
  return sys_days{date}.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60 + second;
}

// A stamp's two-digit year read as the history reads it, 2000 to 2079 for
// 00 to 79 and 1980 to 1999 for 80 to 99.
std::optional<std::int64_t> SecondsOf(const log::LineStamp& stamp) {
  int parts[6];
  std::string_view s = stamp.View();
  for (int i = 0; i < 6; ++i) {
    char tens = s[2 * i];
    char units = s[2 * i + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return std::nullopt;
    parts[i] = (tens - '0') * 10 + (units - '0');
  }
  int year = parts[0] < 80 ? 2000 + parts[0] : 1900 + parts[0];
  return SecondsOf(year, parts[1], parts[2], parts[3], parts[4], parts[5]);
}

std::optional<std::int64_t> SecondsOf(const platform::LocalTime& time) {
  return SecondsOf(time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second);
}

// The lines that take a caller's name and hold a door's key, each such
// call a use of the door: found by the run's own attribution, applied to
// every line the log's style dates, as if each were newer than the last
// run. A log is a node of its own, as in the scan.
class NameLineWatch {
 public:
  NameLineWatch(const core::RunState& state, int nameColumn)
      : scratch_(std::make_unique<core::RunState>(state)),
        attribution_(std::make_unique<log::Attribution>(*scratch_)),
        search_(attribution_->Search()),
        column_(nameColumn) {
    scratch_->CurrentCaller = "";
  }

  // The doors that the line enters while it takes a caller's name.
  std::span<const log::DoorVisit> Line(std::string_view trimmed) {
    search_.SearchRaising(trimmed);
    log::SearchedLine line = attribution_->Keys().ReadSearch(search_, trimmed, column_);
    bool takes = line.OnLineSpace && (scratch_->CurrentCaller.Empty() || line.UserOffLine ||
                                      (line.OnLine && !line.Back));
    attribution_->Apply(line);
    if (!takes) return {};
    return attribution_->LineVisits();
  }

 private:
  std::unique_ptr<core::RunState> scratch_;
  std::unique_ptr<log::Attribution> attribution_;
  log::KeySearch search_;
  int column_;
};

// Which doors' keys a line holds, anywhere in it.
class KeyPresence {
 public:
  explicit KeyPresence(const core::RunState& state) {
    for (int slot = 1; slot < state.Settings.NextDoorSlot; ++slot) {
      const core::Name40& key = state.Doors[slot].LogKey;
      if (key.Empty()) continue;
      int number = search_.Add(key);
      if (static_cast<std::size_t>(number) >= doorsOfKey_.size()) doorsOfKey_.resize(number + 1);
      doorsOfKey_[number].push_back(slot);
    }
  }

  void Line(std::string_view trimmed, CheckContext& context) {
    if (doorsOfKey_.empty()) return;
    search_.SearchRaising(trimmed);
    for (std::int16_t key : search_.Found()) {
      for (int slot : doorsOfKey_[key]) context.Doors[slot].InSomeLine = true;
    }
  }

 private:
  log::KeySearch search_;
  std::vector<std::vector<int>> doorsOfKey_;
};

// Why the next run reads a log whole, for a person.
std::string_view WholeBecause(log::ResumeVerdict verdict) {
  switch (verdict) {
    case log::ResumeVerdict::Resumes:
      break;
    case log::ResumeVerdict::NoEntry:
      return "the state file has no place of it";
    case log::ResumeVerdict::OtherStyle:
      return "its place was left in the other log style";
    case log::ResumeVerdict::OtherFile:
      return "another file stands at its path (rotated or replaced)";
    case log::ResumeVerdict::Shorter:
      return "it is shorter than the last run left it";
    case log::ResumeVerdict::StatisticsOlder:
      return "the statistics are older than its place (put back from a backup)";
    case log::ResumeVerdict::Changed:
      return "its bytes before the place changed";
  }
  return "";
}

// Where the next run starts reading a log, as the state file says and
// the log allows: the line of the report, or nothing in a style that no
// run reads.
std::string NextStart(const CheckContext& context, std::string_view path,
                      platform::InputFile& file) {
  const log::LogStyle style = log::LogStyleOf(context.State->Bbs.LogFormat);
  if (style == log::LogStyle::Unknown || !file.CanReadAt()) return "";
  if (context.LastState.Found == core::StateFileFinding::Verdict::None) {
    return "  the next run reads it whole: there is no state file yet";
  }
  if (context.LastState.Found == core::StateFileFinding::Verdict::Failed) {
    return "  the next run reads it whole: the state file fails its proof, and the next run "
           "removes it";
  }
  log::ResumeJudgement judgement = log::JudgeLogPlace(
      context.LastState.Record.LogAt(path), file, log::LastRunStamp(*context.State).View(), style);
  if (judgement.Verdict != log::ResumeVerdict::Resumes) {
    return "  the next run reads it whole: " + std::string(WholeBecause(judgement.Verdict));
  }
  return "  the next run starts at line " + std::to_string(judgement.Start.LinesBefore + 1) +
         " (byte " + std::to_string(judgement.Start.At) + "), where the last run stopped";
}

// One log, read whole; returns false when it cannot be read (the files'
// check has its finding).
bool CheckLog(CheckContext& context, CheckReport& report, std::string_view path) {
  platform::Platform& os = context.Os;
  const core::RunState& state = *context.State;
  std::unique_ptr<platform::InputFile> file;
  try {
    file = platform::TryOpen(os, path);
  } catch (const IoError&) {
  }
  const std::string place = platform::PlaceOf(path, os.HostPathOf(path));
  if (!file) {
    report.Line(place + ": not read");
    return false;
  }
  const std::uint8_t style = state.Bbs.LogFormat;
  const bool known = log::IsKnownStyle(style);
  log::SurveyPlan plan;
  plan.Style = known ? style : log::OPUS_STYLE;
  plan.Today = log::OpusTodayFor(context.Clock);
  plan.Newer = log::ScanLineTest(state);
  NameLineWatch names(
      state, style == log::FRONTDOOR_STYLE ? log::FRONTDOOR_NAME_COLUMN : log::OPUS_NAME_COLUMN);
  KeyPresence keys(state);
  std::uint64_t number = 0;
  const std::string nextStart = NextStart(context, path, *file);
  log::LogSurvey survey =
      log::SurveyLog(*file, path, plan, [&](std::string_view trimmed, bool dated) {
        ++number;
        keys.Line(trimmed, context);
        if (!dated || !known) return;
        for (const log::DoorVisit& visit : names.Line(trimmed)) {
          CheckContext::DoorFacts& door = context.Doors[visit.Slot];
          if (++door.NameLines <= SHOWN_NAME_LINES) {
            door.Shown.push_back(std::string(path) + " line " + std::to_string(number) + ": " +
                                 Shown(trimmed));
          }
        }
      });
  file.reset();

  const std::uint8_t other = log::OtherStyle(plan.Style);
  const std::string styleName(log::StyleName(plan.Style));
  const std::string otherName(log::StyleName(other));
  if (!known) {
    // No line is read in a style the scan does not know: every dated line
    // is of another style than the configured one.
    const std::uint8_t most = survey.DatedIn[log::FRONTDOOR_STYLE] > survey.DatedIn[log::OPUS_STYLE]
                                  ? log::FRONTDOOR_STYLE
                                  : log::OPUS_STYLE;
    const std::string mostName(log::StyleName(most));
    report.Line(place + ": " + std::to_string(survey.Lines) + " lines; " +
                std::to_string(survey.DatedIn[log::OPUS_STYLE]) + " dated in the Opus style, " +
                std::to_string(survey.DatedIn[log::FRONTDOOR_STYLE]) +
                " in the FrontDoor style; the style of CONFIG.RA (" + std::to_string(style) +
                ") is none that zorvand knows, so a run reads none of them");
    if (survey.DatedIn[most] > 0) {
      report.Find(std::string(path) + ": " + std::to_string(survey.DatedIn[most]) +
                  " lines dated in the " + mostName +
                  " style, none in the style that CONFIG.RA "
                  "sets (" +
                  std::to_string(style) +
                  ", which zorvand does not know): the log style (LogFormat) is wrong; set it to " +
                  mostName + " in the BBS's configuration program");
    }
    return true;
  }
  const std::uint64_t dated = survey.DatedIn[style];
  report.Line(place + ": " + std::to_string(survey.Lines) + " lines; " + std::to_string(dated) +
              " dated in the " + styleName + " style of CONFIG.RA, " +
              std::to_string(survey.DatedIn[other]) + " in the " + otherName + " style; " +
              std::to_string(survey.Newer) + " newer than the last run, which the next run counts");
  if (survey.FirstDated) {
    report.Line("  first dated line, " + std::to_string(survey.FirstDated->Number) + ", " +
                ShownStamp(survey.FirstDated->Stamp) + ": " + Shown(survey.FirstDated->Text));
    report.Line("  last dated line, " + std::to_string(survey.LastDated->Number) + ", " +
                ShownStamp(survey.LastDated->Stamp) + ": " + Shown(survey.LastDated->Text));
  }
  if (!nextStart.empty()) report.Line(nextStart);
  if (survey.DatedIn[other] > survey.DatedIn[style]) {
    report.Find(std::string(path) + ": " + std::to_string(survey.DatedIn[other]) +
                " lines dated in the " + otherName + " style, " + std::to_string(dated) +
                " in the " + styleName +
                " style that CONFIG.RA sets: the log style (LogFormat) is probably wrong; set "
                "it to " +
                otherName + " in the BBS's configuration program");
  }
  if (!survey.LastDated) return true;
  const log::LineStamp& last = survey.LastDated->Stamp;
  const std::string lastLine =
      "line " + std::to_string(survey.LastDated->Number) + ", " + ShownStamp(last);
  const core::RunMoment now = core::MomentOf({}, {}, context.Clock);
  const std::string nowStamp = std::string(now.Date.View()) + std::string(now.Time.View());
  if (log::NewerLineTest(nowStamp, "").IsNewer(last)) {
    report.Find(std::string(path) + ": its last dated line (" + lastLine + ") is later than now (" +
                ShownTime(context.Clock) +
                "), and a run leaves such lines for a later run: the BBS's clock runs ahead of "
                "the host's, or TZ differs from the time zone DOSBox keeps; set the two clocks "
                "together");
  }
  std::optional<platform::LocalTime> written = os.ModifiedAt(path);
  std::optional<std::int64_t> lineSeconds = SecondsOf(last);
  std::optional<std::int64_t> writtenSeconds = written ? SecondsOf(*written) : std::nullopt;
  if (lineSeconds && writtenSeconds && *writtenSeconds - *lineSeconds > 60) {
    report.Find(std::string(path) + ": its last dated line (" + lastLine +
                ") is dated more than a minute before the file was last written (" +
                ShownTime(*written) +
                "): the BBS's clock runs behind the host's, and lines written while a run "
                "reads can be lost; set the two clocks together");
  }
  return true;
}

// What the next run would credit each door: the run's own scan, over a copy
// of the run state that holds the last run's callers and keeps no history.
void CountCredits(CheckContext& context) {
  auto scratch = std::make_unique<core::RunState>(*context.State);
  scratch->Settings.HistoryOn = false;
  for (core::DoorSlot& door : scratch->Doors.Slots) door.Uses = 0;
  try {
    log::ScanLog(*scratch, context.Os);
  } catch (const IoError&) {
    return;  // a log that cannot be read has its finding
  }
  std::array<int, core::MAX_DOORS + 1> credits{};
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) credits[slot] = scratch->Doors[slot].Uses;
  context.Credits = credits;
}

}  // namespace

void CheckLogs(CheckContext& context, CheckReport& report) {
  report.Section("Logs");
  context.LastState = core::ReadStateFile(context.Os);
  bool everyLogRead = true;
  for (std::string_view log : core::RunLogs(context.State->Settings)) {
    everyLogRead = CheckLog(context, report, log) && everyLogRead;
  }
  if (everyLogRead) CountCredits(context);
}

void CheckDoors(CheckContext& context, CheckReport& report) {
  report.Section("Doors");
  const core::RunState& state = *context.State;
  for (int slot = 1; slot < state.Settings.NextDoorSlot; ++slot) {
    const core::DoorSlot& door = state.Doors[slot];
    const CheckContext::DoorFacts& facts = context.Doors[slot];
    const std::string key = "DOORLOG " + Shown(door.LogKey.View());
    const std::string name = Shown(door.Name.View());
    std::string line = std::to_string(slot) + ". " + (name.empty() ? "(no name)" : name) +
                       ": key \"" + Shown(door.LogKey.View()) + "\"";
    if (door.Name == "NONE") {
      line += ", never counted (NONE)";
    } else if (context.Credits) {
      line +=
          ", " + std::to_string((*context.Credits)[slot]) + " entries that the next run credits";
    }
    report.Line(line);
    if (door.LogKey.Empty()) continue;
    const std::string which =
        key + " (door " + std::to_string(slot) + (name.empty() ? "" : ", " + name) + ")";
    if (facts.NameLines > 0) {
      report.Find(which + " stands in " + std::to_string(facts.NameLines) +
                      " lines that take a caller's name, and each such call counts as a use "
                      "of the door: choose a key that only the line of an entry into the door "
                      "holds, such as the words around its name",
                  facts.Shown);
    }
    if (!facts.InSomeLine && context.Credits) {
      report.Find(which +
                  " stands in no line of any log, so the door counts nothing: correct the key "
                  "from the line of an entry into the door in the log");
    }
  }
}

}  // namespace zorvand::check
