// A long history: the program runs once a day, as a nightly event does, for
// more than 400 days across the turn of the year, over a log that grows by a
// day's calls between runs. Every door entry must be credited exactly once
// in total: the door and user totals on disk equal what this test counts
// from the log it wrote, calls over midnight and over new year included.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

const char* const DOOR_KEYS[] = {"TW2002", "LORD", "BRE", "USURPER", "GWAR"};
const char* const DOOR_NAMES[] = {"TRADE WARS 2002", "LEGEND OF THE RED DRAGON",
                                  "BARREN REALMS ELITE", "USURPER", "GLOBAL WAR"};
const char* const CALLERS[] = {"Bob Martin",  "Carol Dunn",   "Dave O'Brien", "Erik Lindqvist",
                               "Fiona McKay", "Gus Petrakis", "Hank Scorpio"};
const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int DAYS = 420;
// An Opus-style line carries no year, so a log kept longer than a year would
// date its oldest lines in the wrong year; the sysop trims it.
constexpr int OPUS_DAYS_KEPT = 200;

std::string Two(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

std::string Clock(int seconds) {
  return Two(seconds / 3600) + ":" + Two(seconds / 60 % 60) + ":" + Two(seconds % 60);
}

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

// One call: on line, some doors (a door entered twice in a call counts
// once), back on line after each, off line. Counted into `counts`.
std::vector<Event> Call(std::mt19937& random, sys_days day, int start, Counts& counts) {
  std::string caller = CALLERS[random() % std::size(CALLERS)];
  std::vector<Event> events;
  int t = start;
  events.push_back({day, t, caller + " on-line at 28800 baud"});
  std::set<std::string> entered;
  for (int doors = random() % 4; doors > 0; --doors) {
    t += 60 + random() % 600;
    std::string key = DOOR_KEYS[random() % std::size(DOOR_KEYS)];
    events.push_back({day, t, "Exec door " + key + " (node 1)"});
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

// A day's calls, from 06:30 on, the last one often running past midnight;
// every call ends before the next morning's run at 06:00.
std::vector<std::vector<Event>> DayOfCalls(std::mt19937& random, sys_days day, Counts& counts) {
  std::vector<std::vector<Event>> calls;
  int t = 6 * 3600 + 1800 + random() % 3600;
  for (int n = 1 + random() % 4; n > 0 && t < 22 * 3600; --n) {
    calls.push_back(Call(random, day, t, counts));
    t = calls.back().back().Seconds + 600 + random() % 14400;
  }
  if (random() % 3 == 0) calls.push_back(Call(random, day, 23 * 3600 + 50 * 60, counts));
  return calls;
}

std::string OpusLine(const Event& event) {
  year_month_day date{event.Day + days{event.Seconds / 86400}};
  return "> " + Two(static_cast<unsigned>(date.day())) + " " +
         MONTHS[static_cast<unsigned>(date.month()) - 1] + " " + Clock(event.Seconds % 86400) +
         " RA   " + event.Text + "\r\n";
}

std::string FrontDoorHeader(sys_days day) {
  year_month_day date{day};
  unsigned dayOfWeek = weekday{day}.c_encoding();
  return "\r\n----------  " + std::string(WEEKDAYS[dayOfWeek]) + " " +
         Two(static_cast<unsigned>(date.day())) + " " +
         MONTHS[static_cast<unsigned>(date.month()) - 1] + " " +
         Two(static_cast<int>(date.year()) % 100) + ", RA 2.02 line #1\r\n";
}

std::string FrontDoorLine(const Event& event) {
  return "> " + Clock(event.Seconds % 86400) + "  " + event.Text + "\r\n";
}

void PutText(std::string& record, std::size_t offset, const std::string& text) {
  record[offset] = static_cast<char>(text.size());
  record.replace(offset + 1, text.size(), text);
}

std::string ConfigRa(int logFormat) {
  std::string record(6331, '\0');
  PutText(record, 812, "C:\\RA\\TXT\\");
  PutText(record, 1258, "Harbour Lights BBS");
  PutText(record, 1374, "Ann Walker");
  record[1547] = static_cast<char>(logFormat);
  return record;
}

std::string OptionFile() {
  std::string options = "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\n";
  for (std::size_t i = 0; i < std::size(DOOR_KEYS); ++i) {
    options += "DOORNAME " + std::string(DOOR_NAMES[i]) + "\r\nDOORLOG " + DOOR_KEYS[i] + "\r\n";
  }
  return options;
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
  for (std::size_t i = 0; i < std::size(DOOR_KEYS); ++i) {
    int counted = expected.Doors.count(DOOR_KEYS[i]) ? expected.Doors.at(DOOR_KEYS[i]) : 0;
    EXPECT_EQ(doorTotals[DOOR_NAMES[i]], counted) << style << " " << DOOR_NAMES[i];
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

void RunHistory(int logFormat, const std::string& style) {
  ScratchBbs bbs;
  bbs.Write("RA/CONFIG.RA", ConfigRa(logFormat));
  bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
  bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());
  bbs.Write("RA/RA.LOG", "");

  std::mt19937 random(20261115);
  Counts counts;
  const sys_days first = sys_days{2026y / November / 15};
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-11-15 05:00:00").Status, 0);
  std::deque<std::string> opusDays;  // the Opus log, a day of calls each
  std::string frontDoorLog;
  for (int n = 0; n < DAYS; ++n) {
    sys_days day = first + days{n};
    std::string opusDay;
    for (const std::vector<Event>& call : DayOfCalls(random, day, counts)) {
      if (logFormat == 1) frontDoorLog += FrontDoorHeader(day);
      for (const Event& event : call) {
        if (logFormat == 1) frontDoorLog += FrontDoorLine(event);
        opusDay += OpusLine(event);
      }
    }
    opusDays.push_back(opusDay);
    if (opusDays.size() > OPUS_DAYS_KEPT) opusDays.pop_front();
    std::string opusLog;
    for (const std::string& lines : opusDays) opusLog += lines;
    bbs.Write("RA/RA.LOG", logFormat == 0 ? opusLog : frontDoorLog);

    year_month_day next{day + days{1}};
    std::string when = std::to_string(static_cast<int>(next.year())) + "-" +
                       Two(static_cast<unsigned>(next.month())) + "-" +
                       Two(static_cast<unsigned>(next.day())) + " 06:00:00";
    RunResult result = RunZorvand(bbs, "ZORVAND", {}, when);
    ASSERT_EQ(result.Status, 0) << style << " run of " << when << ": " << result.Err;
  }
  CheckTotals(bbs, counts, style);
}

TEST(LongHistoryTest, OpusStyleOverFourHundredDays) { RunHistory(0, "Opus style"); }

TEST(LongHistoryTest, FrontDoorStyleOverFourHundredDays) { RunHistory(1, "FrontDoor style"); }

}  // namespace
}  // namespace zorvand::testing
