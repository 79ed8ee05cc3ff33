#include "app/run_sequence.h"

#include <array>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/run_lock.h"
#include "app/usage.h"
#include "check/check_bbs.h"
#include "core/bbs_config.h"
#include "core/calendar.h"
#include "core/option_file.h"
#include "core/refusal.h"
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
#include "log/log_survey.h"
#include "log/resume_point.h"
#include "platform/quiet_console.h"
#include "report/report.h"
#include "screens/bulletin_screens.h"
#include "store/door_stats.h"
#include "store/last_commit_reads.h"
#include "store/stats_backup.h"
#include "store/stats_files.h"
#include "store/store_init.h"
#include "store/user_stats.h"
#include "templates/templated_screens.h"
#include "web/page_frame.h"
#include "web/web_page.h"

namespace zorvand::app {
namespace {

using core::Outcome;
using core::Refusal;
using core::RunState;
using platform::Platform;
using platform::StatusLine;

// Takes the run lock in the given mode (Shared for the export, which
// writes nothing) and reads the option file, keeping in findings (when
// given) the lines it does not take as written. Refuses when the option
// file is missing, another run did not end in time, or the file defines no
// door.
Outcome ReadOptions(RunState& state, Platform& os, platform::LockMode mode,
                    std::unique_ptr<platform::DirectoryLock>& runLock,
                    std::vector<core::OptionFinding>* findings = nullptr) {
  const std::string optionFile(core::OPTION_FILE_NAME);
  StatusLine(os.Out(), "Processing " + optionFile);
  std::optional<platform::IoError> missing;
  if (!platform::TryOpen(os, optionFile, missing)) {
    return Refusal{optionFile + " Not Found!",
                   core::CannotWhy("find the option file", optionFile, *missing) +
                       " (zorvand runs in the directory that holds it)"};
  }
  if (Outcome locked = HoldRunLock(os, mode, runLock); !locked) return locked;
  std::unique_ptr<platform::InputFile> file = os.Open(optionFile, platform::Access::Read);
  core::ResetRunState(state);
  core::ReadOptionFile(state, *file, findings);
  file.reset();
  if (state.Settings.NextDoorSlot - 1 <= 0) {
    return Refusal{"No Doors in configuration file",
                   "the option file " + core::PlaceOn(os, optionFile) +
                       " has no DOORLOG line: there is no door to count"};
  }
  return {};
}

// A normal run's warning, on standard error only, of the option file's
// lines by which a door counts nothing or has no name; the other lines
// that it does not take as written are the check's to name.
void WarnOfDoorLines(const std::vector<core::OptionFinding>& findings, Platform& os) {
  for (const core::OptionFinding& finding : findings) {
    if (!core::RunWarnsOf(finding)) continue;
    os.Out().WriteErrorLine("ZORVAND: " + std::string(core::OPTION_FILE_NAME) + " line " +
                            std::to_string(finding.Line) + ": " + finding.Text);
  }
}

// A normal run's warning, on standard error only, of a log that the BBS's
// log style dates no line of while the other style dates some: the run
// counts nothing of it.
void WarnOfLogStyle(const RunState& state, Platform& os, std::string_view log,
                    platform::InputFile& file) {
  const std::uint8_t style = state.Bbs.LogFormat;
  std::optional<std::uint64_t> other = log::DatedOnlyInTheOtherStyle(file, log, style);
  if (!other) return;
  const std::string otherName(log::StyleName(log::OtherStyle(style)));
  os.Out().WriteErrorLine(
      "ZORVAND: no line of the log " + core::PlaceOn(os, log) + " is dated in the " +
      std::string(log::StyleName(style)) + " style that CONFIG.RA sets, but " +
      std::to_string(*other) + " are in the " + otherName +
      " style: this run counts nothing of it; set the BBS's log style to " + otherName);
}

void ReportDoorCount(const RunState& state, Platform& os) {
  std::string count(core::DecimalText(state.Settings.NextDoorSlot - 1).View());
  StatusLine(os.Out(), "Processing " + count + " Doors");
}

// Each file of a normal run must be there to be read: the statistics files,
// then, unless withLogs is false, the logs in the order they are read. The
// first that is not ends the run. Each log, opened for that, is looked at
// for the warning of its style.
Outcome CheckRunFiles(const RunState& state, Platform& os, bool withLogs = true) {
  struct Check {
    std::string_view Path;
    std::string Words;
    std::string_view What;  // the file, for a person
    std::string_view Advice;
    bool Log = false;
  };
  auto statsWords = [](std::string_view file) {
    return "Error Opening " + std::string(file) + ". Run ZORVAND /I";
  };
  constexpr std::string_view STATS_ADVICE = " (the first time, zorvand /I makes it)";
  std::vector<Check> checks = {
      {store::DOOR_STATS_FILE, statsWords(store::DOOR_STATS_FILE), "the door statistics",
       STATS_ADVICE},
      {store::USER_STATS_FILE, statsWords(store::USER_STATS_FILE), "the user statistics",
       STATS_ADVICE},
  };
  if (withLogs) {
    for (std::string_view log : core::RunLogs(state.Settings)) {
      checks.push_back({log, "Error Opening " + std::string(log), "the log", "", true});
    }
  }
  for (const Check& check : checks) {
    std::optional<platform::IoError> missing;
    std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, check.Path, missing);
    if (!file) {
      return Refusal{check.Words,
                     core::CannotWhy("find " + std::string(check.What), check.Path, *missing) +
                         std::string(check.Advice)};
    }
    if (check.Log) WarnOfLogStyle(state, os, check.Path, *file);
  }
  return {};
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
      os.Out().WriteErrorLine(UsageErrorLine(arguments));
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
    // And the history as it leaves it.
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

// The sysop's own look, read before any file is written: the templates of
// the bulletins and the web page's header and footer. One that cannot be
// used refuses the run.
Outcome ReadSysopsLook(const RunState& state, Platform& os, templates::TemplatedScreens& looks,
                       web::PageFrame& frame) {
  if (Outcome read = templates::LoadTemplates(state.Settings, os, looks); !read) return read;
  return web::ReadPageFrame(state.Settings, os, frame);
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
  if (!pending.State) pending.State = core::StateRecord{};
  pending.State->History = update.Left;
}

// A normal run (quiet or not) over the logs named, or the configured ones
// when none is; or the initialisation.
Outcome RunSequence(Request request, std::span<const std::string> logs, Platform& os) {
  auto state = std::make_unique<RunState>();
  state->ProgramVersion = core::PROGRAM_VERSION;
  WriteBanner(os.Out(), state->ProgramVersion.View());
  // Held until the run ends, after every file it wrote is in place or gone.
  std::unique_ptr<platform::DirectoryLock> runLock;
  std::vector<core::OptionFinding> findings;
  Outcome options = ReadOptions(*state, os, platform::LockMode::Exclusive, runLock, &findings);
  if (request != Request::Initialise) WarnOfDoorLines(findings, os);
  if (!options) return options;
  if (Outcome read = core::ReadBbsConfig(*state, os); !read) return read;
  ReportDoorCount(*state, os);
  templates::TemplatedScreens looks;
  web::PageFrame frame;
  if (request != Request::Initialise) {
    if (Outcome read = ReadSysopsLook(*state, os, looks, frame); !read) return read;
  }

  store::RecoverStatsFiles(os, STATS_COMPANIONS, request == Request::Initialise);
  // What a run killed while it sorted a history out of order left.
  os.Remove(history::HISTORY_SCRATCH);
  if (request == Request::Initialise) {
    Initialise(*state, os);
    return {};
  }
  if (!logs.empty()) core::UseLogsGiven(state->Settings, logs);

  if (Outcome there = CheckRunFiles(*state, os); !there) return there;
  // The new statistics files wait here until both are written; if the run
  // ends before, they are removed as this goes away.
  store::PendingStats pending;
  store::ReadStatsHeader(*state, os);
  if (Outcome loaded = store::LoadUserStats(*state, os); !loaded) return loaded;
  // The state file: where each log was left, and the history as the last
  // run left it.
  const core::StateRecord lastState = core::TakeStateFile(os);
  history::StoredHistory storedHistory;
  if (HistoryOn(*state)) {
    Outcome loaded =
        history::LoadHistory(*state, storedHistory, os, history::RecordedHistory(lastState));
    if (!loaded) return loaded;
  }
  TakeRunMoment(*state, os);
  // Each log is read from where the last run stopped, where it may be.
  log::LogPlaces places{&lastState, {}};
  log::ScanLog(*state, os, &places);
  pending.State = log::NextStateRecord(lastState, places.Reached);
  // The report's lists run to the day of the run's clock. The history's
  // new rows are written under its temporary name before the report, and
  // those of the report's periods summed for it as they go by.
  const platform::LocalTime clock = core::RunClockOf(*state, os);
  history::ListSums historyLists = report::HistoryPeriods(core::DateOf(clock));
  history::HistoryUpdate historyUpdate;
  if (HistoryOn(*state)) {
    Outcome staged = history::StageHistory(*state, storedHistory, os, historyLists, historyUpdate);
    if (!staged) return staged;
  }
  store::UpdateDoorStats(*state, os, pending);
  // Ranked in place, so that the user file is written in ranked order.
  const report::Report report =
      report::MakeReport(*state, os.Out(), clock, core::DateOf(clock), &historyLists);
  store::SaveUserStats(*state, os, pending);
  if (HistoryOn(*state)) SaveHistory(os, pending, historyUpdate);
  store::CommitStatsFiles(pending, os);
  if (Outcome written = screens::WriteBulletinScreens(*state, report, os, looks); !written) {
    return written;
  }
  if (Outcome written = web::WriteWebPage(*state, report, os, looks, frame); !written) {
    return written;
  }
  StatusLine(os.Out(), "Zorvand Completed Successfully!");
  return {};
}

// What the export shows, read with the run lock held shared, so that no
// run commits while it reads: the files that a normal run reads before the
// logs, those of a commit cut short from their temporary names while they
// stand there. The lock is let go on return, before the document is
// written, so that a slow reader of it never holds up a run.
Outcome ReadLastCommit(RunState& state, Platform& os, history::ListSums& historyLists) {
  std::unique_ptr<platform::DirectoryLock> readLock;
  if (Outcome read = ReadOptions(state, os, platform::LockMode::Shared, readLock); !read) {
    return read;
  }
  if (Outcome read = core::ReadBbsConfig(state, os); !read) return read;
  store::LastCommitReads reads(os, STATS_COMPANIONS);
  if (Outcome there = CheckRunFiles(state, reads, /*withLogs=*/false); !there) return there;
  store::ReadDoorStats(state, reads);
  if (Outcome loaded = store::LoadUserStats(state, reads); !loaded) return loaded;
  if (!HistoryOn(state)) return {};
  // The lists of the periods that end with the export's day.
  historyLists = report::HistoryPeriods(report::ExportDay(state, os.Now()));
  return history::LoadHistoryLists(state, reads, historyLists,
                                   history::RecordedHistory(core::ReadStateFile(os).Record));
}

// Reads what a normal run reads before the logs, changes nothing, and
// writes the statistics as one JSON document on standard output, which
// carries nothing else: the steps write to a quiet console.
Outcome ExportSequence(Platform& os) {
  auto state = std::make_unique<RunState>();
  state->ProgramVersion = core::PROGRAM_VERSION;
  history::ListSums historyLists;
  if (Outcome read = ReadLastCommit(*state, os, historyLists); !read) return read;
  const platform::LocalTime now = os.Now();
  const report::Report report =
      report::MakeReport(*state, os.Out(), now, report::ExportDay(*state, now), &historyLists);
  os.HostConsole().Write(json::StatisticsDocument(report));
  return {};
}

// Checks what a run reads, holding the run lock shared as the export does,
// and writes the report for people on standard output, after the lock is
// let go. Sets status to EXIT_DONE with no finding, EXIT_FINDINGS with one
// or more; findings are no refusal, and add nothing to standard error.
Outcome CheckSequence(Platform& os, int& status) {
  check::CheckReport report;
  {
    std::unique_ptr<platform::DirectoryLock> readLock;
    if (Outcome locked = HoldRunLock(os, platform::LockMode::Shared, readLock); !locked) {
      return locked;
    }
    report = check::CheckBbs(os, STATS_COMPANIONS);
  }
  os.HostConsole().Write(report.Text());
  status = report.FindingCount() > 0 ? EXIT_FINDINGS : EXIT_DONE;
  return {};
}

// Whether the steps of the request write to a console that keeps standard
// output quiet: the export and the check write only their result there, a
// quiet run nothing at all; their warnings go to standard error.
bool QuietSteps(Request request) {
  return request == Request::Export || request == Request::Check || request == Request::QuietRun;
}

// The run of a request, with its refusal, if any, written in the one place
// where refusals are written: its words on the console, as the run has
// always said them, and its line on standard error.
int RunRequest(Request request, std::span<const std::string> arguments, Platform& os) {
  int status = EXIT_DONE;
  Outcome outcome = request == Request::Export ? ExportSequence(os)
                    : request == Request::Check
                        ? CheckSequence(os, status)
                        : RunSequence(request, LogArguments(request, arguments), os);
  if (outcome) return status;
  const Refusal& refusal = outcome.Refused();
  StatusLine(os.Out(), refusal.Words);
  const std::string why = "ZORVAND: " + refusal.Why;
  try {
    os.Out().Flush();
  } catch (const platform::IoError&) {
    // Standard output failed under the refusal's words: the refusal is
    // still told, and the report of the failed output follows it.
    os.Out().WriteErrorLine(why);
    throw;
  }
  os.Out().WriteErrorLine(why);
  return refusal.Status;
}

// Sets the platform's console for the length of a run, and back after it.
class RoutedConsole {
 public:
  RoutedConsole(Platform& os, platform::Console* console)
      : os_(os), before_(os.RouteConsole(console)) {}
  ~RoutedConsole() { os_.RouteConsole(before_); }
  RoutedConsole(const RoutedConsole&) = delete;
  RoutedConsole& operator=(const RoutedConsole&) = delete;

 private:
  Platform& os_;
  platform::Console* before_;
};

}  // namespace

bool ShowsDriveHint(std::span<const std::string> arguments) {
  return ReadCommandLine(arguments) != Request::Check;
}

std::string IoErrorReport(const platform::IoError& error) {
  return "ZORVAND: " + std::string(error.what());
}

int RunZorvand(std::span<const std::string> arguments, Platform& os) {
  Request request = ReadCommandLine(arguments);
  platform::QuietConsole quiet(os.Out());
  RoutedConsole routed(os, QuietSteps(request) ? &quiet : nullptr);
  try {
    // The run state, and the temporary files it may hold, are gone before
    // the report is written.
    std::optional<int> answered = AnswerWithoutRun(request, arguments, os);
    int status = answered ? *answered : RunRequest(request, arguments, os);
    // The console is written like any file: the run has not ended well
    // until its last bytes are out.
    os.HostConsole().Flush();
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
