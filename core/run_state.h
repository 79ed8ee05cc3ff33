// The run state: everything the steps of one run share, created once when
// the program starts and changed in place by each step. Nothing of it
// survives the run except what the statistics files and screens receive.
//
// Slots are numbered from 1, as the statistics files number their records:
// state.Doors[1] is the first door, state.Users[1] the placeholder entry of
// the user statistics file.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/history_table.h"
#include "core/path_text.h"
#include "core/short_text.h"
#include "platform/platform.h"

namespace zorvand::core {

inline constexpr int MAX_DOORS = 100;
inline constexpr int MAX_USERS = 1000;
// The logs of the other lines of a multi-line BBS, beside LogFile.
inline constexpr int MAX_NODE_LOGS = 32;
// HISTORYDAYS without the keyword, and for a value outside 1 to
// MAX_HISTORY_DAYS.
inline constexpr int DEFAULT_HISTORY_DAYS = 400;
inline constexpr int MAX_HISTORY_DAYS = 3660;

using Name40 = ShortText<40>;
using DateText = ShortText<6>;  // YYMMDD
using TimeText = ShortText<6>;  // HHMMSS

struct DoorSlot {
  Name40 LogKey;  // the text that marks an entry into the door in a log line
  Name40 Name;    // display name; "NONE" keeps the slot but never counts it
  std::int16_t Uses = 0;
  DateText Since;
  bool SeenThisCall = false;
  // Its place in the option file, which ranking moves along with the rest.
  std::int16_t Place = 0;
};

struct UserSlot {
  Name40 Name;  // empty: a free slot, and the end of the list
  std::int16_t Uses = 0;
  DateText Since;
};

template <typename Slot, int Capacity>
struct SlotTable {
  static constexpr int CAPACITY = Capacity;
  std::array<Slot, Capacity> Slots{};

  Slot& operator[](int slot) {
    assert(slot >= 1 && slot <= Capacity);
    return Slots[slot - 1];
  }
  const Slot& operator[](int slot) const {
    assert(slot >= 1 && slot <= Capacity);
    return Slots[slot - 1];
  }
};

using DoorTable = SlotTable<DoorSlot, MAX_DOORS>;
using UserTable = SlotTable<UserSlot, MAX_USERS>;

// The forms of DATEFORMAT: the order of the day, the month and the year in
// the dates that the bulletins write.
enum class DateFormat { YyMmDd, DdMmYy, MmDdYy, YyyyMmDd };

// A TEMPLATE line: the bulletin's file name (as written, upper-cased) and
// the template's path.
struct TemplateSetting {
  ShortText<255> Bulletin;
  PathText Path;
};

// The settings of the option file, each with the value a run has without
// its keyword: these are the defaults, and they stand nowhere else.
struct RunSettings {
  PathText SystemPath = "\\RA\\";  // directory of CONFIG.RA
  PathText LogFile = "RA.LOG";
  std::vector<PathText> NodeLogs;  // NODELOG path, up to MAX_NODE_LOGS, read after LogFile
  std::int16_t UsersShown = 20;
  ShortText<3> ClearScreen = "YES";
  ShortText<3> EnterPrompt = "YES";
  std::int16_t NextDoorSlot = 1;  // where the next DOORLOG goes; 1 less is the doors defined

  // Beyond the original keywords; each is off or empty unless its keyword
  // is in the option file, so that a run without them is the run it was.
  bool HistoryOn = false;                           // HISTORY YES
  std::int16_t HistoryDays = DEFAULT_HISTORY_DAYS;  // HISTORYDAYS n, 1 to MAX_HISTORY_DAYS
  std::vector<Name40> HiddenCallers;                // HIDE name, up to MAX_HIDDEN
  std::int16_t DoorsShown = 0;                      // DOORS n, 1 to MAX_DOORS; 0 shows all
  PathText HtmlPath;  // HTMLPATH directory, in its letter case as written; empty: no web page
  DateFormat DateForm = DateFormat::YyMmDd;  // DATEFORMAT, one of its four forms
  bool CallersColumn = false;                // CALLERS YES
  std::vector<TemplateSetting> Templates;    // TEMPLATE lines, in file order
  PathText HtmlHeader;                       // HTMLHEADER file; empty: none
  PathText HtmlFooter;                       // HTMLFOOTER file; empty: none
};

inline constexpr int MAX_HIDDEN = 100;

// The five fields the system takes from the BBS's CONFIG.RA.
struct BbsConfig {
  PathText TextFilesPath;  // 60 characters as read, plus the final backslash
  ShortText<30> BbsSystemName;
  ShortText<35> BbsSysopName;
  std::uint8_t ExcludeSysop = 0;  // 1: the sysop is left off the users list
  std::uint8_t LogFormat = 0;     // 0 Opus style, 1 FrontDoor style
};

struct RunState {
  ShortText<30> ProgramVersion;
  RunSettings Settings;
  DoorTable Doors;
  UserTable Users;
  BbsConfig Bbs;

  char ProgressMark = '.';

  DateText LastRunDate;
  TimeText LastRunTime;
  DateText StartDate;
  Name40 CurrentCaller;
  // The run's one reading of the clock, taken before the first log is
  // opened (run_moment.h): the Opus dating's year, the statistics' dates,
  // the history's day and the report's update and day (the bulletins'
  // stamp and periods) all take it as read, so that a run crossing
  // midnight keeps one day. Empty until taken.
  std::optional<platform::LocalTime> RunClock;
  // The run's moment, from that reading: the log scan credits no line
  // dated after it, and the statistics header keeps it as the last run.
  // Empty until taken.
  DateText MomentDate;
  TimeText MomentTime;

  HistoryTable History;  // filled only when Settings.HistoryOn
};

inline constexpr std::string_view PROGRAM_VERSION = "2.02";

// Sets the settings to their defaults (RunSettings), the tables and the
// history to their start values and the run's clock and moment to none, as
// the run does once the option file is open.
void ResetRunState(RunState& state);

// The run's reading of the clock, or the clock now when the run has taken
// none (a step used on its own, or the export, which dates nothing twice).
platform::LocalTime RunClockOf(const RunState& state, platform::Platform& os);

}  // namespace zorvand::core
