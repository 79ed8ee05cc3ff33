// The check of a BBS before its first night (zorvand --check): reads what a
// run reads (the option file, CONFIG.RA, the statistics files, the history,
// every log), writes nothing, and reports for people what it found and what
// to change. Its checks are one table (check_bbs.cc): a new one is an entry
// there and its function. The caller holds the run lock shared, as the
// export does, while it runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_report.h"
#include "core/option_file.h"
#include "core/run_moment.h"
#include "core/run_state.h"
#include "core/state_file.h"
#include "platform/platform.h"

namespace zorvand::check {

// What the checks learn and pass on, in the order of the table.
struct CheckContext {
  CheckContext(platform::Platform& os, std::span<const std::string_view> companions);

  platform::Platform& Os;
  // The files besides the pair that a commit may put in place
  // (store::RecoverStatsFiles).
  std::span<const std::string_view> Companions;
  // As a run sets it up before its scan: the options (their defaults where
  // the option file cannot be read), CONFIG.RA, the last-run stamp, the
  // callers, the moment.
  std::unique_ptr<core::RunState> State;
  bool OptionsRead = false;
  std::vector<core::OptionFinding> OptionFindings;
  bool BbsRead = false;
  bool StatsRead = false;
  // The files that the check of the files found unreadable, which the
  // checks after it pass over.
  std::vector<std::string> Unreadable;
  // The state file as the next run finds it: where it starts each log.
  core::StateFileFinding LastState;
  // The one reading of the clock, and the moment that a run would take of
  // it: the lines it counts go up to that.
  platform::LocalTime Clock;
  core::RunMoment Moment;

  // What the logs hold of each door, by slot, for the check of the doors.
  struct DoorFacts {
    bool InSomeLine = false;
    std::uint64_t NameLines = 0;     // lines that take a caller's name and hold the key
    std::vector<std::string> Shown;  // the first of them, as the report shows them
  };
  std::array<DoorFacts, core::MAX_DOORS + 1> Doors;
  // The entries the next run would credit each door, by slot; nothing when
  // a log could not be read.
  std::optional<std::array<int, core::MAX_DOORS + 1>> Credits;
};

// The lines of a finding of a key in the lines that take a caller's name:
// at most this many are shown.
inline constexpr std::size_t SHOWN_NAME_LINES = 10;

// Runs every check of the table in turn. companions are the files besides
// the pair that a commit may put in place, as a run recovers them. The
// steps it runs write to a console that shows nothing; an I/O error of one
// check is its finding, never the end of the check.
CheckReport CheckBbs(platform::Platform& os, std::span<const std::string_view> companions);

// The checks, in the order they run (file_checks.cc, store_checks.cc,
// log_checks.cc, look_checks.cc).
void CheckOptionFile(CheckContext& context, CheckReport& report);
void CheckBbsConfig(CheckContext& context, CheckReport& report);
void CheckFiles(CheckContext& context, CheckReport& report);
void CheckStatistics(CheckContext& context, CheckReport& report);
void CheckHistory(CheckContext& context, CheckReport& report);
void CheckLogs(CheckContext& context, CheckReport& report);
void CheckDoors(CheckContext& context, CheckReport& report);
void CheckLook(CheckContext& context, CheckReport& report);

}  // namespace zorvand::check
