// Any log, in both styles, with either kind of door key set: the scan leaves
// the tables, the caller, the mark and the console exactly as a plain
// reading of the rules does, line by line, with lines split as the rules
// say (fuzz/plain_lines.h: a Ctrl-Z ends a log only where nothing but line
// ends follows it), a dating of each style of its own, a search of the
// whole line for every text and a walk over every user slot.
//
// The first byte of the input chooses the run; the rest is the log:
//   bit 0     the door keys. 0: a set with a key of one character, which the
//             key search reads position by position. 1: keys of three
//             characters or more, at most KeySearch::MAX_THREES of exactly
//             three, as real option files have, which it reads by blocks.
//             Either set holds a marker text, a key held by two slots and a
//             key with a space.
//   bits 1-2  the clock, one of CLOCKS
//   bit 3     no last run, as just after the initialisation run
//   bit 4     more door keys from the first line of the log, between "|"
//             characters (upper-cased, as the option file reads them; those
//             that do not suit the kind of set are left out)
//   bit 5     the logs of several nodes: the log is cut at its NUL bytes into
//             up to MAX_FUZZED_LOGS logs, each read as a node of its own
//   bit 6     the daily history on: the tables stay the same, and each row
//             of the history is one visit of at most the longest minutes,
//             to a door with a key, on a real date, with no more entries
//             for a door than the door was credited
//   bit 7     the run's moment taken from the clock, as a run takes it: no
//             line dated after it is newer
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/calendar.h"
#include "core/run_moment.h"
#include "core/text_utils.h"
#include "core/whole_number.h"
#include "fuzz/plain_lines.h"
#include "log/key_search.h"
#include "log/log_scan.h"
#include "log/progress.h"
#include "log/visit_clock.h"
#include "log/windowed_scan.h"
#include "platform/fake_platform.h"
#include "platform/platform.h"

namespace {

using namespace zorvand;

constexpr std::uint8_t BY_BLOCKS = 1 << 0;
constexpr int CLOCK_SHIFT = 1;
constexpr std::uint8_t NO_LAST_RUN = 1 << 3;
constexpr std::uint8_t KEYS_FROM_LOG = 1 << 4;
constexpr std::uint8_t NODE_LOGS = 1 << 5;
constexpr std::size_t MAX_FUZZED_LOGS = 4;
constexpr std::uint8_t HISTORY_ON = 1 << 6;
constexpr std::uint8_t MOMENT = 1 << 7;

const platform::LocalTime CLOCKS[4] = {
    {2027, 1, 5, 6, 0, 0},  // early January: December lines are last year's
    {2026, 12, 31, 23, 59, 59},
    {2000, 1, 1, 0, 0, 0},  // the year before is 99
    {2024, 2, 29, 12, 0, 0},
};

const std::vector<std::string> EVERY_POSITION_KEYS = {"TW2002", "LORD", "BRE",   "X",
                                                      "BACK",   "LORD", " DOOR", "ON-LINE"};
const std::vector<std::string> BY_BLOCKS_KEYS = {"TW2002",
                                                 "LORD",
                                                 "BRE",
                                                 "SRE",
                                                 "USURPER",
                                                 "BACK",
                                                 "LORD",
                                                 " DOOR",
                                                 "OOII",
                                                 "ON-LINE",
                                                 "BJACK",
                                                 "DOORS\\GWAR.BAT",
                                                 "LEGEND OF THE RED DRAGON"};

struct Run {
  bool ByBlocks = false;
  platform::LocalTime Clock;
  bool NoLastRun = false;
  bool HistoryOn = false;
  bool Moment = false;
  std::vector<std::string> Keys;   // slot 1 on
  std::vector<std::string> Paths;  // the first log's, then each node log's
  std::vector<std::string> Logs;   // their bytes
};

// The whole input as one log, or cut at its NUL bytes into the logs of
// several nodes, the last holding the rest.
void CutIntoLogs(std::string_view log, bool nodes, Run& run) {
  while (nodes && run.Logs.size() + 1 < MAX_FUZZED_LOGS) {
    std::size_t cut = log.find('\0');
    if (cut == std::string_view::npos) break;
    run.Logs.emplace_back(log.substr(0, cut));
    log.remove_prefix(cut + 1);
  }
  run.Logs.emplace_back(log);
  for (std::size_t node = 1; node <= run.Logs.size(); ++node) {
    run.Paths.push_back(node == 1 ? "RA.LOG" : "NODE" + std::to_string(node) + ".LOG");
  }
}

// The keys of the log's first line that a set of the kind can hold.
void AddKeysFromLog(std::string_view log, Run& run) {
  std::set<std::string> threes;
  for (const std::string& key : run.Keys) {
    if (key.size() == 3) threes.insert(key);
  }
  std::string_view line = log.substr(0, log.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  while (!line.empty() && run.Keys.size() < core::MAX_DOORS - 5) {
    std::size_t bar = line.find('|');
    std::string key(core::UpperCase(line.substr(0, bar)).View().substr(0, 40));
    line = bar == std::string_view::npos ? "" : line.substr(bar + 1);
    if (key.empty() || (run.ByBlocks && key.size() < 3)) continue;
    if (run.ByBlocks && key.size() == 3 && !threes.count(key)) {
      if (static_cast<int>(threes.size()) == log::KeySearch::MAX_THREES) continue;
      threes.insert(key);
    }
    run.Keys.push_back(key);
  }
}

Run ChooseRun(std::uint8_t choice, std::string_view log) {
  Run run;
  run.ByBlocks = (choice & BY_BLOCKS) != 0;
  run.Clock = CLOCKS[choice >> CLOCK_SHIFT & 3];
  run.NoLastRun = (choice & NO_LAST_RUN) != 0;
  run.HistoryOn = (choice & HISTORY_ON) != 0;
  run.Moment = (choice & MOMENT) != 0;
  run.Keys = run.ByBlocks ? BY_BLOCKS_KEYS : EVERY_POSITION_KEYS;
  if (choice & KEYS_FROM_LOG) AddKeysFromLog(log, run);
  CutIntoLogs(log, (choice & NODE_LOGS) != 0, run);
  return run;
}

void Configure(core::RunState& state, const Run& run, std::uint8_t logFormat) {
  core::ResetRunState(state);
  state.Settings.LogFile = run.Paths[0];
  for (std::size_t node = 1; node < run.Paths.size(); ++node) {
    state.Settings.NodeLogs.emplace_back(run.Paths[node]);
  }
  state.Bbs.LogFormat = logFormat;
  int slot = 1;
  for (const std::string& key : run.Keys) state.Doors[slot++].LogKey = key;
  state.Doors[slot + 3].LogKey = "GWAR";  // after a gap of empty slots
  state.Users[1].Name = "DUMMY";
  state.Users[2].Name = "ANN WALKER";
  state.Users[4].Name = "ANN WALKER";  // twice, with a free slot between
  state.Users[5].Name = "BOB MARTIN";
  if (!run.NoLastRun) {
    state.LastRunDate = "261214";
    state.LastRunTime = "080000";
  }
  if (run.Moment) core::SetRunMoment(state, run.Clock);
}

// --- The dating of both styles, as the rules say it ---

std::string TwoDigitText(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// 1 to 12 for the month's three letters, 0 for anything else.
int MonthNumber(std::string_view letters) {
  static const char* const NAMES[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int month = 1; month <= 12; ++month) {
    if (letters == NAMES[month - 1]) return month;
  }
  return 0;
}

// The text from column `first` (counting from 1), `count` characters.
std::string Columns(std::string_view line, std::size_t first, std::size_t count) {
  return std::string(line.substr(first - 1, count));
}

// "> DD Mon HH:MM:SS ...": the year is the clock's, or the one before when
// the line's month and day come after today's.
bool DateOpusPlainly(std::string_view line, const platform::LocalTime& now, std::string& stamp) {
  if (line[0] != '>') return false;
  int month = MonthNumber(line.substr(5, 3));
  if (month == 0) return false;
  std::string monthDay = TwoDigitText(month) + Columns(line, 3, 2);
  std::string today = TwoDigitText(now.Month) + TwoDigitText(now.Day);
  int year = monthDay > today ? now.Year - 1 : now.Year;
  stamp = TwoDigitText(year % 100) + monthDay + Columns(line, 10, 2) + Columns(line, 13, 2) +
          Columns(line, 16, 2);
  return true;
}

struct PlainHeader {
  std::string Day = "00";
  std::string Year = "00";
  int Month = 0;          // 0 until a header with a month name
  std::string LastClock;  // columns 3-10 of the last entry since the header
};

// Two digits as a number, a space in the tens counting as 0; -1 otherwise.
int TwoDigitValue(char tens, char units) {
  if (tens == ' ') tens = '0';
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

// "HH:MM:SS" in seconds, or -1 when a part is not two digits.
int SecondsOfDay(const std::string& clock) {
  int hours = TwoDigitValue(clock[0], clock[1]);
  int minutes = TwoDigitValue(clock[3], clock[4]);
  int seconds = TwoDigitValue(clock[6], clock[7]);
  if (hours < 0 || minutes < 0 || seconds < 0) return -1;
  return hours * 3600 + minutes * 60 + seconds;
}

int DaysInMonth(int month, int year) {
  if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// Past midnight the header's date moves to the next day, when its day and
// year are numbers.
void MoveToNextDay(PlainHeader& header) {
  int day = TwoDigitValue(header.Day[0], header.Day[1]);
  int year = TwoDigitValue(header.Year[0], header.Year[1]);
  if (day < 1 || year < 0) return;
  ++day;
  if (day > DaysInMonth(header.Month, year >= 80 ? 1900 + year : 2000 + year)) {
    day = 1;
    ++header.Month;
    if (header.Month == 13) {
      header.Month = 1;
      year = (year + 1) % 100;
    }
  }
  header.Day = TwoDigitText(day);
  header.Year = TwoDigitText(year);
}

// "----------  Mon 14 Jan 91, ..." sets the date of the entries
// "> HH:MM:SS ..." after it; an entry more than twelve hours earlier than the
// one before it is past midnight.
bool DateFrontDoorPlainly(std::string_view line, PlainHeader& header, std::string& stamp) {
  if (line.starts_with("----------  ")) {
    header.Day = Columns(line, 17, 2);
    header.Month = MonthNumber(line.substr(19, 3));
    header.Year = Columns(line, 24, 2);
    header.LastClock.clear();
  }
  if (header.Month == 0 || line[0] != '>') return false;
  std::string clock = Columns(line, 3, 8);
  if (!header.LastClock.empty()) {
    int seconds = SecondsOfDay(clock);
    int last = SecondsOfDay(header.LastClock);
    if (seconds >= 0 && last >= 0 && last - seconds > 12 * 3600) MoveToNextDay(header);
  }
  header.LastClock = clock;
  stamp = header.Year + TwoDigitText(header.Month) + header.Day + clock.substr(0, 2) +
          clock.substr(3, 2) + clock.substr(6, 2);
  return true;
}

// --- Attribution, as the rules say it ---

bool Holds(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

// Returns false when the caller is new and no slot is free.
bool CreditCaller(core::RunState& state) {
  bool found = false;
  for (core::UserSlot& user : state.Users.Slots) {
    if (user.Name == state.CurrentCaller) {
      user.Uses = core::SaturatingAdd16(user.Uses, 1);
      found = true;
    }
  }
  if (found) return true;
  for (core::UserSlot& user : state.Users.Slots) {
    if (user.Name.Empty()) {
      user.Name = state.CurrentCaller;
      user.Uses = 1;
      return true;
    }
  }
  return false;
}

void AttributePlainly(core::RunState& state, std::string_view line, int nameColumn,
                      bool& userTableFull) {
  std::size_t onLine = line.find("ON-LINE");
  if (Holds(line, "USER OFF-LINE") || (onLine != std::string_view::npos && !Holds(line, "BACK"))) {
    state.CurrentCaller = "";
  }
  if (Holds(line, "ON-LINE ") && state.CurrentCaller.Empty()) {
    int length = static_cast<int>(onLine) + 1 - nameColumn - 1;
    std::string name(length > 0 ? line.substr(nameColumn - 1, length) : "");
    std::replace(name.begin(), name.end(), '\x1A', ' ');  // as ZORVIST.DAT can hold it
    state.CurrentCaller = name;
    for (core::DoorSlot& door : state.Doors.Slots) door.SeenThisCall = false;
  }
  if (state.CurrentCaller.Empty()) return;
  for (core::DoorSlot& door : state.Doors.Slots) {
    if (door.LogKey.Empty() || door.SeenThisCall || !Holds(line, door.LogKey.View())) continue;
    door.Uses = core::SaturatingAdd16(door.Uses, 1);
    door.SeenThisCall = true;
    if (!CreditCaller(state)) userTableFull = true;
  }
}

// One log, from nobody on line and no header date.
void ScanOneLogPlainly(core::RunState& state, platform::FakePlatform& os, const std::string& path,
                       bool& userTableFull) {
  bool opus = state.Bbs.LogFormat == 0;
  auto file = os.Open(path, platform::Access::Read);
  std::string text;
  char chunk[4096];
  while (std::size_t got = file->Read(chunk)) text.append(chunk, got);
  log::ProgressIndicator progress;
  state.CurrentCaller = "";
  os.Out().Write(" \xFE Reading Log ");
  os.Out().Write(std::string_view(&state.ProgressMark, 1));
  const platform::LocalTime now = os.Now();
  PlainHeader header;
  std::string lastRun =
      std::string(state.LastRunDate.View()) + std::string(state.LastRunTime.View());
  std::string moment = std::string(state.MomentDate.View()) + std::string(state.MomentTime.View());
  for (const std::string& raw : fuzz::PlainLines(text)) {
    core::Text line = core::UpperTrim(raw);
    log::ProgressStep(progress, state.ProgressMark, os.Out());
    if (line.Length() <= 25) continue;
    std::string stamp;
    bool dated = opus ? DateOpusPlainly(line.View(), now, stamp)
                      : DateFrontDoorPlainly(line.View(), header, stamp);
    if (!dated) continue;
    state.ProgressMark = '.';
    if (!(stamp > lastRun) || (!moment.empty() && stamp > moment)) continue;
    state.ProgressMark = 'o';
    AttributePlainly(state, line.View(), opus ? 24 : 13, userTableFull);
  }
  os.Out().Write("\n");
}

void ScanPlainly(core::RunState& state, platform::FakePlatform& os, const Run& run) {
  bool opus = state.Bbs.LogFormat == 0;
  platform::StatusLine(os.Out(), "Processing Remote Access System Log");
  platform::StatusLine(os.Out(),
                       opus ? "Log format is Opus Style" : "Log format is Frontdoor Style");
  bool userTableFull = false;
  for (std::size_t node = 0; node < run.Paths.size(); ++node) {
    if (node > 0) platform::StatusLine(os.Out(), "Processing Node Log:(" + run.Paths[node] + ")");
    ScanOneLogPlainly(state, os, run.Paths[node], userTableFull);
  }
  if (userTableFull) platform::StatusLine(os.Out(), "User table full: new callers not counted");
}

void ExpectSame(const core::RunState& got, const core::RunState& want) {
  if (!(got.CurrentCaller == want.CurrentCaller) || got.ProgressMark != want.ProgressMark) {
    std::abort();
  }
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    if (got.Doors[slot].Uses != want.Doors[slot].Uses) std::abort();
    if (got.Doors[slot].SeenThisCall != want.Doors[slot].SeenThisCall) std::abort();
  }
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    if (!(got.Users[slot].Name == want.Users[slot].Name)) std::abort();
    if (got.Users[slot].Uses != want.Users[slot].Uses) std::abort();
  }
}

// The history rows are the visits as the scan adds them up: one row per
// day, door and caller, each with a visit at least.
void CheckVisits(const core::RunState& state) {
  std::vector<std::uint64_t> entries(core::MAX_DOORS + 1, 0);
  std::set<std::tuple<core::Date, int, std::string>> keys;
  for (const core::HistoryRow& row : state.History.Rows) {
    if (row.DoorPlace < 1 || row.DoorPlace > core::MAX_DOORS) std::abort();
    const core::DoorSlot& door = state.Doors[row.DoorPlace];
    if (door.LogKey.Empty() || !(door.Name.View() == row.DoorName)) std::abort();
    if (row.Visits == 0 || row.Entries > row.Visits) std::abort();
    if (row.Minutes > row.Visits * static_cast<std::uint64_t>(log::MAX_VISIT_MINUTES)) std::abort();
    if (!core::IsRealDate(row.Date) || row.CallerName.empty()) std::abort();
    if (!keys.insert({row.Date, row.DoorPlace, row.CallerName}).second) std::abort();
    entries[row.DoorPlace] += row.Entries;
  }
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    if (entries[slot] > static_cast<std::uint64_t>(std::max<int>(state.Doors[slot].Uses, 0))) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string log(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Run run = ChooseRun(data[0], log);
  for (std::uint8_t format : {0, 1}) {
    auto scanned = std::make_unique<core::RunState>();
    auto plain = std::make_unique<core::RunState>();
    Configure(*scanned, run, format);
    Configure(*plain, run, format);
    scanned->Settings.HistoryOn = run.HistoryOn;
    platform::FakePlatform scanOs;
    platform::FakePlatform plainOs;
    scanOs.Clock = plainOs.Clock = run.Clock;
    for (std::size_t node = 0; node < run.Paths.size(); ++node) {
      scanOs.AddFile(run.Paths[node], run.Logs[node]);
      plainOs.AddFile(run.Paths[node], run.Logs[node]);
    }
    log::ScanLog(*scanned, scanOs);
    ScanPlainly(*plain, plainOs, run);
    ExpectSame(*scanned, *plain);
    if (!run.HistoryOn && !scanned->History.Rows.empty()) std::abort();
    CheckVisits(*scanned);
    if (scanOs.Terminal.Output != plainOs.Terminal.Output) std::abort();

    // The same logs read in windows of 200 bytes to a kilobyte by one
    // or two helpers: everything as the reading in turn left it.
    auto windowed = std::make_unique<core::RunState>();
    Configure(*windowed, run, format);
    windowed->Settings.HistoryOn = run.HistoryOn;
    platform::FakePlatform windowedOs;
    windowedOs.Clock = run.Clock;
    for (std::size_t node = 0; node < run.Paths.size(); ++node) {
      windowedOs.AddFile(run.Paths[node], run.Logs[node]);
    }
    log::WindowPlan windows{1u + data[0] % 2u, 200u + data[0] * 4u};
    log::ScanLogWith(*windowed, windowedOs, log::ScanPlan{windows, 0});
    ExpectSame(*windowed, *scanned);
    if (!(windowed->History == scanned->History)) std::abort();
    if (windowedOs.Terminal.Output != scanOs.Terminal.Output) std::abort();
  }
  return 0;
}
