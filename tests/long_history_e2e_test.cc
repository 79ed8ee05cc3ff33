// A long history: the program runs once a day, as a nightly event does, for
// more than 400 days across the turn of the year, on a BBS with two lines
// whose nodes keep a log each, both growing by a day's calls between runs.
// Every door entry must be credited exactly once in total: the door and user
// totals on disk equal what this test counts from the logs it wrote, calls
// over midnight and over new year included, calls at the same minutes on
// both nodes, and calls that are still going on when the run comes: a door
// entered after the run, in a call that came on line before it, belongs to
// nobody (its caller's on-line line is older than the run after it), never
// to the caller last on line in the other node's log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e_support.h"
#include "tests/generated_log.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

const char* const CALLERS[] = {"Bob Martin",  "Carol Dunn",   "Dave O'Brien", "Erik Lindqvist",
                               "Fiona McKay", "Gus Petrakis", "Hank Scorpio"};
constexpr int DAYS = 420;
constexpr int NODES = 2;
constexpr int RUN_HOUR = 6;
// An Opus-style line carries no year, so a log kept longer than a year would
// date its oldest lines in the wrong year; the sysop trims it.
constexpr int OPUS_DAYS_KEPT = 200;

struct Event {
  sys_days Day;
  int Seconds;  // may pass midnight: 86400 and more is the next day
  std::string Text;
};

struct Counts {
  std::map<std::string, int> Doors;  // by key
  std::map<std::string, int> Users;  // by upper-case name
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string DoorEntry(const std::string& key, int node) {
  return "Exec door " + key + " (node " + std::to_string(node) + ")";
}

// One call: on line, some doors (a door entered twice in a call counts
// once), back on line after each, off line. Counted into `counts`.
std::vector<Event> Call(std::mt19937& random, sys_days day, int start, int node, Counts& counts) {
  std::string caller = CALLERS[random() % std::size(CALLERS)];
  std::vector<Event> events;
  int t = start;
  events.push_back({day, t, caller + " on-line at 28800 baud"});
  std::set<std::string> entered;
  for (int doors = random() % 4; doors > 0; --doors) {
    t += 60 + random() % 600;
    std::string key = GENERATED_DOOR_KEYS[random() % std::size(GENERATED_DOOR_KEYS)];
    events.push_back({day, t, DoorEntry(key, node)});
    entered.insert(key);
    t += 60 + random() % 900;
    events.push_back({day, t, caller + " back on-line"});
  }
  t += 30 + random() % 120;
  events.push_back({day, t, "User off-line"});
  for (const std::string& key : entered) ++counts.Doors[key];
  if (!entered.empty()) counts.Users[Upper(caller)] += static_cast<int>(entered.size());
  return events;
}

// A call that comes on line before the morning's run and enters a door
// before it and one after it, ending before 06:30. Only the first door is
// credited: when the run after reads the second, the on-line line is older
// than the last run and nobody is on line in that log.
std::vector<Event> CallOverTheRun(std::mt19937& random, sys_days runDay, int node, Counts& counts) {
  std::string caller = CALLERS[random() % std::size(CALLERS)];
  std::string before = GENERATED_DOOR_KEYS[random() % std::size(GENERATED_DOOR_KEYS)];
  std::string after = GENERATED_DOOR_KEYS[random() % std::size(GENERATED_DOOR_KEYS)];
  int run = RUN_HOUR * 3600;
  int start = run - 600 + static_cast<int>(random() % 300);
  ++counts.Doors[before];
  ++counts.Users[Upper(caller)];
  return {{runDay, start, caller + " on-line at 14400 baud"},
          {runDay, start + 60 + static_cast<int>(random() % 120), DoorEntry(before, node)},
          {runDay, run - 30, caller + " back on-line"},
          {runDay, run + 60 + static_cast<int>(random() % 300), DoorEntry(after, node)},
          {runDay, run + 900, caller + " back on-line"},
          {runDay, run + 1200, "User off-line"}};
}

// A day's calls on one node, from 06:30 on, the last one often running past
// midnight, and now and then one still on line at the next morning's run.
// Given the start times of another node's calls, the calls may start at the
// same minutes as those.
std::vector<std::vector<Event>> DayOfCalls(std::mt19937& random, sys_days day, int node,
                                           const std::vector<int>& otherStarts, Counts& counts) {
  std::vector<std::vector<Event>> calls;
  if (!otherStarts.empty() && random() % 2 == 0) {
    for (int start : otherStarts) {
      // A node has one call at a time: a start during this node's last call is left out.
      if (!calls.empty() && start <= calls.back().back().Seconds) continue;
      calls.push_back(Call(random, day, start, node, counts));
    }
  } else {
    int t = 6 * 3600 + 1800 + random() % 3600;
    for (int n = 1 + random() % 4; n > 0 && t < 22 * 3600; --n) {
      calls.push_back(Call(random, day, t, node, counts));
      t = calls.back().back().Seconds + 600 + random() % 14400;
    }
    if (random() % 3 == 0) calls.push_back(Call(random, day, 23 * 3600 + 50 * 60, node, counts));
  }
  if (random() % 3 == 0) calls.push_back(CallOverTheRun(random, day + days{1}, node, counts));
  return calls;
}

std::string OpusLine(const Event& event) {
  return OpusLogLine(event.Day, event.Seconds, event.Text) + "\r\n";
}

std::string FrontDoorHeader(sys_days day, int node) {
  return "\r\n" + FrontDoorDateHeader(day, node) + "\r\n";
}

std::string FrontDoorLine(const Event& event) {
  return FrontDoorLogLine(event.Seconds, event.Text) + "\r\n";
}

// Node 1 logs to C:\RA\RA.LOG, node n to C:\RA\NODEn\RA.LOG.
std::string NodeLog(int node) {
  return node == 1 ? "RA/RA.LOG" : "RA/NODE" + std::to_string(node) + "/RA.LOG";
}

std::string DosPath(const std::string& relative) {
  std::string path = "C:\\" + relative;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

std::string OptionFile() {
  std::string options = "SYSTEMPATH C:\\RA\r\nLOGFILE " + DosPath(NodeLog(1)) + "\r\n";
  for (int node = 2; node <= NODES; ++node) options += "NODELOG " + DosPath(NodeLog(node)) + "\r\n";
  return options + GeneratedDoorOptions();
}

int Uses16(const std::string& file, std::size_t offset) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<unsigned char>(file[offset]) |
                                 static_cast<unsigned char>(file[offset + 1]) << 8));
}

void CheckTotals(const ScratchBbs& bbs, const Counts& expected, const std::string& style) {
  std::string doors = bbs.Read("ZORVAND/ZORVAND.DAT");
  ASSERT_EQ(doors.size(), 8181u) << style;
  // Ranking moves the doors, so find each by its name.
  std::map<std::string, int> doorTotals;
  for (int record = 1; record <= 100; ++record) {
    std::size_t at = record * 81;
    std::string name = doors.substr(at + 1, static_cast<unsigned char>(doors[at]));
    if (!name.empty()) doorTotals[name] = Uses16(doors, at + 41);
  }
  for (std::size_t i = 0; i < std::size(GENERATED_DOOR_KEYS); ++i) {
    int counted = expected.Doors.count(GENERATED_DOOR_KEYS[i])
                      ? expected.Doors.at(GENERATED_DOOR_KEYS[i])
                      : 0;
    EXPECT_EQ(doorTotals[GENERATED_DOOR_NAMES[i]], counted)
        << style << " " << GENERATED_DOOR_NAMES[i];
    EXPECT_GT(counted, 100) << style << ": too few entries to prove anything";
  }
  std::string users = bbs.Read("ZORVAND/ZORVIST.DAT");
  std::map<std::string, int> userTotals;
  std::size_t at = 0;
  for (int line = 0; at < users.size(); ++line) {
    std::size_t end = users.find("\r\n", at);
    std::string name = users.substr(at, end - at);
    std::size_t countEnd = users.find("\r\n", end + 2);
    if (name != "DUMMY") userTotals[name] = std::stoi(users.substr(end + 2, countEnd - end - 2));
    for (int skip = 0; skip < 5; ++skip) at = users.find("\r\n", at) + 2;
  }
  EXPECT_EQ(userTotals, expected.Users) << style;
}

// A log line, or a date header and the line it stands before, with the
// time the line is logged.
struct LoggedLine {
  sys_seconds Time;
  std::string Text;
};

sys_seconds TimeOf(const Event& event) { return event.Day + seconds{event.Seconds}; }

void AddCall(std::vector<LoggedLine>& log, const std::vector<Event>& call, int logFormat,
             int node) {
  if (!log.empty() && TimeOf(call.front()) <= log.back().Time) {
    ADD_FAILURE() << "node " << node << ": a call starts before the one before it ended";
  }
  for (const Event& event : call) {
    if (logFormat == 0) {
      log.push_back({TimeOf(event), OpusLine(event)});
    } else {
      std::string header = &event == &call.front() ? FrontDoorHeader(event.Day, node) : "";
      log.push_back({TimeOf(event), header + FrontDoorLine(event)});
    }
  }
}

// The log as it stands at `now`: the lines logged before it, from `keptFrom`
// on. A node's calls do not overlap, so its lines are in time order.
std::string LogAt(const std::vector<LoggedLine>& log, sys_seconds keptFrom, sys_seconds now) {
  std::string text;
  for (const LoggedLine& line : log) {
    if (line.Time >= now) break;
    if (line.Time >= keptFrom) text += line.Text;
  }
  return text;
}

std::string RunTime(sys_days day) {
  year_month_day date{day};
  return std::to_string(static_cast<int>(date.year())) + "-" +
         Two(static_cast<unsigned>(date.month())) + "-" + Two(static_cast<unsigned>(date.day())) +
         " " + Two(RUN_HOUR) + ":00:00";
}

void RunHistory(int logFormat, const std::string& style) {
  ScratchBbs bbs;
  bbs.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat));
  bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
  bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());

  std::mt19937 random(20261115);
  Counts counts;
  const sys_days first = sys_days{2026y / November / 15};
  std::vector<LoggedLine> logs[NODES];
  for (int n = 0; n < DAYS; ++n) {
    std::vector<int> starts;
    for (int node = 1; node <= NODES; ++node) {
      std::vector<std::vector<Event>> calls = DayOfCalls(
          random, first + days{n}, node, node == 1 ? std::vector<int>{} : starts, counts);
      for (const std::vector<Event>& call : calls) {
        if (node == 1 && call.front().Day == first + days{n})
          starts.push_back(call.front().Seconds);
        AddCall(logs[node - 1], call, logFormat, node);
      }
    }
  }

  for (int node = 1; node <= NODES; ++node) bbs.Write(NodeLog(node), "");
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-11-15 05:00:00").Status, 0);
  for (int n = 1; n <= DAYS; ++n) {
    sys_days day = first + days{n};
    sys_seconds now = day + hours{RUN_HOUR};
    // An Opus-style log is trimmed to its last days; a FrontDoor-style one,
    // whose headers carry the year, is kept whole.
    sys_seconds keptFrom = logFormat == 0 ? now - days{OPUS_DAYS_KEPT} : sys_seconds{};
    for (int node = 1; node <= NODES; ++node) {
      bbs.Write(NodeLog(node), LogAt(logs[node - 1], keptFrom, now));
    }
    RunResult result = RunZorvand(bbs, "ZORVAND", {}, RunTime(day));
    ASSERT_EQ(result.Status, 0) << style << " run of " << RunTime(day) << ": " << result.Err;
  }
  // The door entries after the last run are not counted yet, nor in counts:
  // the calls over the last run are the only ones that reach past it, and
  // they count only their doors before it.
  CheckTotals(bbs, counts, style);
}

TEST(LongHistoryTest, OpusStyleOverFourHundredDays) { RunHistory(0, "Opus style"); }

TEST(LongHistoryTest, FrontDoorStyleOverFourHundredDays) { RunHistory(1, "FrontDoor style"); }

}  // namespace
}  // namespace zorvand::testing
