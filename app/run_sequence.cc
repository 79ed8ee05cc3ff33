#include "app/run_sequence.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/quiet_platform.h"
#include "app/run_lock.h"
#include "app/usage.h"
#include "core/bbs_config.h"
#include "core/calendar.h"
#include "core/option_file.h"
#include "core/run_logs.h"
#include "core/run_moment.h"
#include "core/run_state.h"
#include "core/state_file.h"
#include "core/text_utils.h"
#include "history/history_csv.h"
#include "history/history_file.h"
#include "history/history_record.h"
#include "history/history_sort.h"
#include "json/statistics_json.h"
#include "log/log_scan.h"
#include "report/report.h"
#include "screens/bulletin_screens.h"
#include "store/door_stats.h"
#include "store/stats_backup.h"
#include "store/stats_files.h"
#include "store/store_init.h"
#include "store/user_stats.h"
#include "web/web_page.h"

namespace zorvand::app {
namespace {

using core::RunState;
using platform::Platform;
using platform::StatusLine;

// Takes the run lock in the given mode (Shared for the export, which
// writes nothing) and reads the option file. Returns false, having said
// why, when the option file is missing, another run did not end in time,
// or the file defines no door.
bool ReadOptions(RunState& state, Platform& os, platform::LockMode mode,
                 std::unique_ptr<platform::DirectoryLock>& runLock) {
  StatusLine(os.Out(), "Processing " + std::string(core::OPTION_FILE_NAME));
  if (!os.Exists(core::OPTION_FILE_NAME)) {
    StatusLine(os.Out(), std::string(core::OPTION_FILE_NAME) + " Not Found!");
    return false;
  }
  runLock = HoldRunLock(os, mode);
  if (!runLock) return false;
  std::unique_ptr<platform::InputFile> file =
      os.Open(core::OPTION_FILE_NAME, platform::Access::Read);
  core::ResetRunState(state);
  core::ReadOptionFile(state, *file);
  file.reset();
  if (state.Settings.NextDoorSlot - 1 <= 0) {
    StatusLine(os.Out(), "No Doors in configuration file");
    return false;
  }
  return true;
}

void ReportDoorCount(const RunState& state, Platform& os) {
  std::string count(core::DecimalText(state.Settings.NextDoorSlot - 1).View());
  StatusLine(os.Out(), "Processing " + count + " Doors");
}

// Each file of a normal run must be there to be read: the statistics files,
// then, unless withLogs is false, the logs in the order they are read. The
// first that is not ends the run.
bool CheckRunFiles(const RunState& state, Platform& os, bool withLogs = true) {
  struct Check {
    std::string_view Path;
    std::string Refusal;
  };
  auto statsRefusal = [](std::string_view file) {
    return "Error Opening " + std::string(file) + ". Run ZORVAND /I";
  };
  std::vector<Check> checks = {
      {store::DOOR_STATS_FILE, statsRefusal(store::DOOR_STATS_FILE)},
      {store::USER_STATS_FILE, statsRefusal(store::USER_STATS_FILE)},
  };
  if (withLogs) {
    for (std::string_view log : core::RunLogs(state.Settings)) {
      checks.push_back({log, "Error Opening " + std::string(log)});
    }
  }
  for (const Check& check : checks) {
    if (!platform::TryOpen(os, check.Path)) {
      StatusLine(os.Out(), check.Refusal);
      return false;
    }
  }
  return true;
}

// The requests answered without a run, reading and writing no file: help,
// the version and a usage error. Returns the exit status, or nothing when
// the request is a run.
std::optional<int> AnswerWithoutRun(Request request, std::span<const std::string> arguments,
                                    Platform& os) {
  switch (request) {
    case Request::Help:
      WriteUsage(os.Out());
      return EXIT_DONE;
    case Request::Version:
      WriteVersion(os.Out(), core::PROGRAM_VERSION);
      return EXIT_DONE;
    case Request::UsageError:
      os.Out().WriteErrorLine(UsageErrorLine(arguments[0]));
      return EXIT_USAGE;
    default:
      return std::nullopt;
  }
}

// Every file that a run may put in place with the statistics pair: the
// recovery of a cut-short commit looks for each, whatever this run's options.
constexpr std::string_view STATS_COMPANIONS[] = {history::HISTORY_FILE, store::DOOR_STATS_BACKUP,
                                                 store::USER_STATS_BACKUP, history::HISTORY_BACKUP};

bool HistoryOn(const RunState& state) { return state.Settings.HistoryOn; }

// The files that /I replaces, and the names it keeps them under: the
// history only with the history on, which alone makes /I replace it.
std::array<store::BackedUpFile, 3> BackedUpFiles(const RunState& state) {
  return {{
      {store::DOOR_STATS_FILE, store::DOOR_STATS_BACKUP, store::DoorFileCountsNothing, true},
      {store::USER_STATS_FILE, store::USER_STATS_BACKUP, store::UserFileCountsNothing, true},
      {history::HISTORY_FILE, history::HISTORY_BACKUP, history::HistoryCountsNothing,
       HistoryOn(state)},
  }};
}

// With the history on, /I starts it afresh too: the first run after it
// counts the whole log again. What it replaces is kept first, as backups
// committed with the new files.
void Initialise(RunState& state, Platform& os) {
  store::PendingStats pending;
  std::array<store::BackedUpFile, 3> replaced = BackedUpFiles(state);
  store::KeptBackups backups = store::KeepBackups(os, replaced, pending);
  store::InitialiseStore(state, os, pending);
  // The first run after it reads every log whole.
  pending.RemovesState = true;
  if (HistoryOn(state)) {
    StatusLine(os.Out(), "Clearing " + std::string(history::HISTORY_FILE));
    history::HistoryUpdate history = history::StageEmptyHistory(state, os);
    pending.Files.push_back(std::move(history.Whole));
    pending.State = core::StateRecord{};
    pending.State->History = history.Left;
  }
  store::FinishInitialisation(state, os, pending, backups);
}

// The last-run stamp as the header holds it, for a person to read: a byte
// that is no printable character as "?".
std::string ShownStamp(const RunState& state) {
  std::string shown =
      std::string(state.LastRunDate.View()) + " " + std::string(state.LastRunTime.View());
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return shown;
}

// The line for standard error when the last-run stamp could not hold the
// run's moment back, or nothing: what the stamp is, and that the lines up
// to this run's own stamp that it does not count are lost.
std::optional<std::string> MomentWarning(const RunState& state, const core::RunMoment& moment) {
  std::string what;
  if (moment.LastRun == core::LastRunFinding::NotADate) {
    // Appended rather than added to a literal, which gcc 12 takes for an
    // overlapping copy.
    what.append("\"").append(ShownStamp(state)).append("\", is no date and time");
  } else if (moment.LastRun == core::LastRunFinding::TooFarAhead) {
    what = ShownStamp(state) + ", is more than 24 hours ahead of the clock";
  } else {
    return std::nullopt;
  }
  return "ZORVAND: the last run's stamp in " + std::string(store::DOOR_STATS_FILE) + ", " + what +
         ": this run writes its own, " + std::string(moment.Date.View()) + " " +
         std::string(moment.Time.View()) +
         ", and a line dated up to then that it does not count is never counted";
}

// The run's one reading of the clock, taken before the first log is opened,
// and its moment (core/run_moment.h): the scan credits no line after the
// moment, the statistics header keeps it as the last run, and every other
// date of the run is the clock's.
void TakeRunMoment(RunState& state, Platform& os) {
  const core::RunMoment moment = core::SetRunMoment(state, os.Now());
  if (std::optional<std::string> warning = MomentWarning(state, moment)) {
    os.Out().WriteErrorLine(*warning);
  }
}

// The new history goes into the commit of the statistics files: the file
// whole, or the rows to append where it is cut; and the state file records
// it as the commit leaves it.
void SaveHistory(Platform& os, store::PendingStats& pending, history::HistoryUpdate& update) {
  StatusLine(os.Out(), "Updating Zorvand history file");
  if (update.Whole) pending.Files.push_back(std::move(update.Whole));
  if (update.Append) {
    pending.Appends.push_back(std::move(*update.Append));
    update.Append.reset();
  }
  pending.State = core::StateRecord{};
  pending.State->History = update.Left;
}

int RunSequence(Request request, std::span<const std::string> arguments, Platform& os) {
  auto state = std::make_unique<RunState>();
  state->ProgramVersion = core::PROGRAM_VERSION;
  WriteBanner(os.Out(), state->ProgramVersion.View());
  // Held until the run ends, after every file it wrote is in place or gone.
  std::unique_ptr<platform::DirectoryLock> runLock;
  if (!ReadOptions(*state, os, platform::LockMode::Exclusive, runLock)) return EXIT_REFUSED;
  if (!core::ReadBbsConfig(*state, os)) return EXIT_REFUSED;
  ReportDoorCount(*state, os);

  store::RecoverStatsFiles(os, STATS_COMPANIONS, request == Request::Initialise);
  // What a run killed while it sorted a history out of order left.
  os.Remove(history::HISTORY_SCRATCH);
  if (request == Request::Initialise) {
    Initialise(*state, os);
    return EXIT_DONE;
  }
  if (!arguments.empty()) core::UseLogsGiven(state->Settings, arguments);

  if (!CheckRunFiles(*state, os)) return EXIT_REFUSED;
  // The new statistics files wait here until both are written; if the run
  // ends before, they are removed as this goes away.
  store::PendingStats pending;
  store::ReadStatsHeader(*state, os);
  if (!store::LoadUserStats(*state, os)) return EXIT_REFUSED;
  history::StoredHistory storedHistory;
  if (HistoryOn(*state) &&
      !history::LoadHistory(*state, storedHistory, os,
                            history::RecordedHistory(core::TakeStateFile(os)))) {
    return EXIT_REFUSED;
  }
  TakeRunMoment(*state, os);
  log::ScanLog(*state, os);
  // The report's lists run to the day of the run's clock. The history's
  // new rows are written under its temporary name before the report, and
  // those of the report's periods summed for it as they go by.
  const platform::LocalTime clock = core::RunClockOf(*state, os);
  history::ListSums historyLists = report::HistoryPeriods(core::DateOf(clock));
  history::HistoryUpdate historyUpdate;
  if (HistoryOn(*state) &&
      !history::StageHistory(*state, storedHistory, os, historyLists, historyUpdate)) {
    return EXIT_REFUSED;
  }
  store::UpdateDoorStats(*state, os, pending);
  // Ranked in place, so that the user file is written in ranked order.
  const report::Report report =
      report::MakeReport(*state, os.Out(), clock, core::DateOf(clock), &historyLists);
  store::SaveUserStats(*state, os, pending);
  if (HistoryOn(*state)) SaveHistory(os, pending, historyUpdate);
  store::CommitStatsFiles(pending, os);
  if (!screens::WriteBulletinScreens(*state, report, os)) return EXIT_REFUSED;
  if (!web::WriteWebPage(*state, report, os)) return EXIT_REFUSED;
  StatusLine(os.Out(), "Zorvand Completed Successfully!");
  return EXIT_DONE;
}

// What the export shows, read with the run lock held shared, so that no
// run commits while it reads: the files that a normal run reads before the
// logs, those of a commit cut short from their temporary names while they
// stand there. The lock is let go on return, before the document is
// written, so that a slow reader of it never holds up a run. Returns false,
// having said why, on a refusal.
bool ReadLastCommit(RunState& state, QuietPlatform& os, history::ListSums& historyLists) {
  std::unique_ptr<platform::DirectoryLock> readLock;
  if (!ReadOptions(state, os, platform::LockMode::Shared, readLock) ||
      !core::ReadBbsConfig(state, os)) {
    return false;
  }
  for (store::StagedFile& staged : store::StagedFilesOfLastCommit(os, STATS_COMPANIONS)) {
    os.ReadInstead(std::move(staged.Target), std::move(staged.Temporary), staged.CutAt);
  }
  if (!CheckRunFiles(state, os, /*withLogs=*/false)) return false;
  store::ReadDoorStats(state, os);
  if (!store::LoadUserStats(state, os)) return false;
  // The lists of the periods that end with the export's day.
  historyLists = report::HistoryPeriods(report::ExportDay(state, os.Now()));
  return !HistoryOn(state) ||
         history::LoadHistoryLists(state, os, historyLists,
                                   history::RecordedHistory(core::ReadStateFile(os).Record));
}

// Reads what a normal run reads before the logs, changes nothing, and
// writes the statistics as one JSON document on standard output. A refusal
// is the normal run's, on standard error, with nothing on standard output.
int ExportSequence(Platform& host) {
  QuietPlatform os(host);
  auto state = std::make_unique<RunState>();
  state->ProgramVersion = core::PROGRAM_VERSION;
  history::ListSums historyLists;
  if (!ReadLastCommit(*state, os, historyLists)) {
    host.Out().WriteErrorLine(os.LastStatusText());
    return EXIT_REFUSED;
  }
  const platform::LocalTime now = os.Now();
  const report::Report report =
      report::MakeReport(*state, os.Out(), now, report::ExportDay(*state, now), &historyLists);
  host.Out().Write(json::StatisticsDocument(report));
  return EXIT_DONE;
}

}  // namespace

std::string IoErrorReport(const platform::IoError& error) {
  return "ZORVAND: " + std::string(error.what());
}

int RunZorvand(std::span<const std::string> arguments, Platform& os) {
  try {
    // The run state, and the temporary files it may hold, are gone before
    // the report is written.
    Request request = ReadCommandLine(arguments);
    std::optional<int> answered = AnswerWithoutRun(request, arguments, os);
    int status = answered                     ? *answered
                 : request == Request::Export ? ExportSequence(os)
                                              : RunSequence(request, arguments, os);
    // The console is written like any file: the run has not ended well
    // until its last bytes are out.
    os.Out().Flush();
    return status;
  } catch (const platform::IoError& error) {
    os.Out().WriteErrorLine(IoErrorReport(error));
    return error.Code();
  } catch (const std::bad_alloc&) {
    // Reported like a failed file operation, never an abort: the pending
    // files are gone with the run state, so nothing half written stays.
    os.Out().WriteErrorLine("ZORVAND: out of memory");
    return EXIT_OUT_OF_MEMORY;
  }
}

}  // namespace zorvand::app
