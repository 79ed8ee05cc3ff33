// The checks of what the statistics files and the history hold: a commit
// record at which a run would stop, the last run's stamp against the
// clock, and the line of the history that a run would refuse. Each reads
// the files as a run reads them, with the run's own steps.
#include <algorithm>
#include <string>
#include <string_view>

#include "check/check_bbs.h"
#include "core/refusal.h"
#include "history/history_file.h"
#include "store/door_stats.h"
#include "store/last_commit_reads.h"
#include "store/stats_files.h"
#include "store/user_stats.h"

namespace zorvand::check {
namespace {

using platform::IoError;

// Whether an error of a statistics file is one that the check of the files
// has not found already: a missing file, or one that cannot be read at all,
// is its finding.
bool IsNew(const CheckContext& context, const IoError& error, std::string_view file) {
  if (error.Code() == platform::DOS_FILE_NOT_FOUND ||
      error.Code() == platform::DOS_PATH_NOT_FOUND) {
    return false;
  }
  return std::find(context.Unreadable.begin(), context.Unreadable.end(), file) ==
         context.Unreadable.end();
}

// The commit record, as the next run would find it. Returns the platform to
// read the statistics through: the files of a proven commit where they
// stand, or, where a record stops every run, null.
std::unique_ptr<store::LastCommitReads> CheckCommitRecord(CheckContext& context,
                                                          CheckReport& report) {
  platform::Platform& os = context.Os;
  const std::string record(store::STATS_COMMIT_RECORD);
  bool there = os.Exists(record);
  try {
    auto reads = std::make_unique<store::LastCommitReads>(os, context.Companions);
    if (!there) {
      report.Line(record + ": none (no update was cut short)");
    } else if (os.Exists(record)) {
      report.Line(record +
                  ": an update cut short; the next run completes it (or sets it aside "
                  "when it proves none)");
    }
    return reads;
  } catch (const IoError& error) {
    report.Line(record + ": an update cut short with a damaged file: " + error.Described());
    report.Find(record + " is an update cut short at which every run stops: " + error.Place() +
                " is not the file it lists; put back a backup of the statistics files (and "
                "delete " +
                record + " and the temporary files) or run zorvand /I");
    return nullptr;
  }
}

void CheckLastRun(CheckContext& context, CheckReport& report) {
  core::RunState& state = *context.State;
  context.Moment = core::SetRunMoment(state, context.Clock);
  if (state.LastRunDate.Empty() && state.LastRunTime.Empty()) {
    report.Line("last run: none since zorvand /I; the next run counts every line of the logs");
    return;
  }
  std::string stamp = ShownStamp(state.LastRunDate.View(), state.LastRunTime.View());
  std::string now = ShownTime(context.Clock);
  report.Line("last run: " + stamp + "; the next run counts the lines dated after it, up to " +
              ShownStamp(context.Moment.Date.View(), context.Moment.Time.View()));
  core::LastRunFinding found = context.Moment.LastRun;
  if (found == core::LastRunFinding::HoldsBack || found == core::LastRunFinding::TooFarAhead) {
    report.Find("the last run's stamp in " + std::string(store::DOOR_STATS_FILE) + ", " + stamp +
                ", is later than now (" + now +
                (found == core::LastRunFinding::HoldsBack
                     ? "), so the next runs count nothing until the clock passes it"
                     : "), more than a day, so the next run writes its own and the lines logged "
                       "since the last good run are never counted") +
                ": set the host's clock right, or, if it is right, see to what set the stamp");
  }
}

}  // namespace

void CheckStatistics(CheckContext& context, CheckReport& report) {
  report.Section("Statistics");
  std::unique_ptr<store::LastCommitReads> reads = CheckCommitRecord(context, report);
  platform::Platform& from = reads ? static_cast<platform::Platform&>(*reads) : context.Os;
  core::RunState& state = *context.State;
  try {
    store::ReadStatsHeader(state, from);
  } catch (const IoError& error) {
    report.Line(std::string(store::DOOR_STATS_FILE) + ": not read (" + error.Described() + ")");
    if (IsNew(context, error, store::DOOR_STATS_FILE)) {
      report.Find(error.Place() + " cannot be read as a run reads it (" + error.Described() +
                  "): restore it from a backup, or run zorvand /I");
    }
  }
  CheckLastRun(context, report);
  try {
    core::Outcome loaded = store::LoadUserStats(state, from);
    if (!loaded) {
      report.Find(loaded.Refused().Why +
                  ": remove the entries of callers you need not keep, or "
                  "run zorvand /I");
    } else {
      int callers = 0;
      while (callers < core::MAX_USERS && !state.Users[callers + 1].Name.Empty()) ++callers;
      report.Line(std::string(store::USER_STATS_FILE) + ": " + std::to_string(callers) +
                  (callers == 1 ? " entry" : " entries") +
                  " (the placeholder DUMMY that zorvand /I writes among them)");
      context.StatsRead = true;
    }
  } catch (const IoError& error) {
    report.Line(std::string(store::USER_STATS_FILE) + ": not read (" + error.Described() + ")");
    if (IsNew(context, error, store::USER_STATS_FILE)) {
      report.Find(error.Place() + " cannot be read as a run reads it (" + error.Described() +
                  "): correct that line in a text editor that keeps CR LF, or run zorvand /I");
    }
  }
}

void CheckHistory(CheckContext& context, CheckReport& report) {
  core::RunState& state = *context.State;
  if (!state.Settings.HistoryOn) return;
  report.Section("History");
  const std::string file(history::HISTORY_FILE);
  if (std::find(context.Unreadable.begin(), context.Unreadable.end(), file) !=
      context.Unreadable.end()) {
    report.Line(file + ": not read: see the files above");
    return;
  }
  // Read where the next run reads it, a staged history included; a record
  // that stops every run has its finding already.
  std::unique_ptr<store::LastCommitReads> reads;
  try {
    reads = std::make_unique<store::LastCommitReads>(context.Os, context.Companions);
  } catch (const IoError&) {
  }
  platform::Platform& from = reads ? static_cast<platform::Platform&>(*reads) : context.Os;
  // Every line, as a run that reads the file whole checks them.
  core::Outcome loaded = history::CheckHistoryLines(from);
  if (!loaded) {
    report.Line(std::string(history::HISTORY_FILE) + ": a run refuses it");
    report.Find(loaded.Refused().Words +
                ": correct that line (or delete it) in a text editor, or "
                "move the file away to start a new history");
    return;
  }
  std::size_t lines = 0;
  if (std::unique_ptr<platform::InputFile> text = platform::TryOpen(from, history::HISTORY_FILE)) {
    char buffer[65536];
    while (std::size_t got = text->Read(buffer)) lines += std::count(buffer, buffer + got, '\n');
  }
  report.Line(std::string(history::HISTORY_FILE) + ": " + std::to_string(lines) +
              " lines, read as a run reads them");
}

}  // namespace zorvand::check
