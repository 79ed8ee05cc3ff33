// The daily history built by daily runs: the program runs each morning, as
// a nightly event does, for sixty days across the turn of the month and the
// year, over a log that grows by a day's calls between runs. After every
// run, ZORVHIST.CSV must hold exactly what this test counts from the log it
// wrote: per day, door and caller the entries (once per call), the visits
// and the minutes up to the next dated line; the days older than
// HISTORYDAYS dropped once the oldest is HISTORYDAYS + 31 days old, by one
// run that writes the file whole, and kept as they stand until then. The calls include doors
// entered twice, carrier lost in a door, calls over midnight, and a door still running when the run
// reads the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e_support.h"
#include "tests/generated_log.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

// Code page 437 in the log ("\x81" is u with diaeresis); one name holds a
// comma, which the CSV quotes, and one starts as a formula would.
const char* const CALLERS[] = {"Bob Martin",          "Carol Dunn",  "Dave O'Brien",
                               "J\x81rgen M\x81ller", "Smith, John", "-=Dark Star=-"};
constexpr int DAYS = 60;
constexpr int HISTORY_DAYS = 20;
// The days a file keeps beyond HISTORYDAYS before a run drops them.
constexpr int EXTRA_DAYS = 31;
constexpr int MIN_EXAMINED = 26;  // shorter lines are never dated

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

struct Event {
  sys_days Day;  // the day its call started
  int Seconds;   // from the start of Day; 86400 and more is a later day
  std::string Text;
  int Door = 0;  // the door's place when the line enters one
};

// A call: on line, a few doors, back on line after most, off line; or the
// carrier lost inside a door, when nothing more is logged for the call.
std::vector<Event> Call(std::mt19937& random, sys_days day, int start) {
  std::string caller = CALLERS[random() % std::size(CALLERS)];
  std::vector<Event> events;
  int t = start;
  events.push_back({day, t, caller + " on-line at 28800 baud"});
  for (int doors = random() % 4; doors > 0; --doors) {
    t += 30 + random() % 600;
    int door = 1 + static_cast<int>(random() % std::size(GENERATED_DOOR_KEYS));
    events.push_back(
        {day, t, "Exec door " + std::string(GENERATED_DOOR_KEYS[door - 1]) + " (node 1)", door});
    if (random() % 8 == 0) return events;  // carrier lost
    t += 20 + random() % 3000;
    if (random() % 4 != 0) events.push_back({day, t, caller + " back on-line"});
  }
  t += 30 + random() % 120;
  events.push_back({day, t, "User off-line"});
  return events;
}

// A day's calls, from 06:30 on, the last one often running past midnight,
// and now and then one that is still in a door at 05:5x when the run reads
// the log the next morning.
std::vector<std::vector<Event>> DayOfCalls(std::mt19937& random, sys_days day) {
  std::vector<std::vector<Event>> calls;
  int t = 6 * 3600 + 1800 + random() % 3600;
  for (int n = 1 + random() % 4; n > 0 && t < 22 * 3600; --n) {
    calls.push_back(Call(random, day, t));
    t = calls.back().back().Seconds + 600 + random() % 14400;
  }
  if (random() % 3 == 0) calls.push_back(Call(random, day, 23 * 3600 + 40 * 60));
  if (random() % 4 == 0) {
    sys_days next = day + days{1};
    std::string caller = CALLERS[random() % std::size(CALLERS)];
    calls.push_back({{next, 5 * 3600 + 50 * 60, caller + " on-line at 33600 baud"},
                     {next, 5 * 3600 + 55 * 60, "Exec door LORD (node 1)", 2}});
  }
  return calls;
}

std::string OpusLine(const Event& event) {
  return OpusLogLine(event.Day, event.Seconds, event.Text);
}

std::string FrontDoorHeader(sys_days day) { return FrontDoorDateHeader(day, 1); }

std::string FrontDoorLine(const Event& event) {
  return FrontDoorLogLine(event.Seconds, event.Text);
}

std::string OptionFile() {
  std::string options = "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nHISTORY YES\r\n";
  options += "HISTORYDAYS " + std::to_string(HISTORY_DAYS) + "\r\n";
  return options + GeneratedDoorOptions();
}

// What the test counts: per day, door and caller.
struct Figures {
  int Entries = 0;
  int Visits = 0;
  long Minutes = 0;
};
using Key = std::tuple<sys_days, int, std::string>;  // date, place, caller (code page 437)
using Counted = std::map<Key, Figures>;

// One run's new lines, in log order: each line with whether the scan dates
// it, and its event (none for a header).
struct LogLine {
  std::string Text;
  const Event* Source = nullptr;
};

bool IsDated(const LogLine& line) {
  return line.Source != nullptr && line.Text.size() >= static_cast<std::size_t>(MIN_EXAMINED);
}

long SecondsOf(const Event& event) {
  return (event.Day.time_since_epoch().count()) * 86400L + event.Seconds;
}

// Counts a run's new lines: a visit's minutes run to the next dated line of
// the same run's lines; there is none for the last entry before the run, and
// a later run never comes back to it.
void CountRun(const std::vector<LogLine>& lines, Counted& counted) {
  std::string caller;
  std::set<int> enteredThisCall;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Event* event = lines[i].Source;
    if (!IsDated(lines[i])) continue;
    if (event->Text.ends_with(" baud")) {  // on line
      caller = Upper(event->Text.substr(0, event->Text.find(" on-line")));
      enteredThisCall.clear();
    }
    if (event->Door == 0) continue;
    long minutes = 0;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (!IsDated(lines[j])) continue;
      long seconds = SecondsOf(*lines[j].Source) - SecondsOf(*event);
      minutes = seconds > 0 ? std::min(seconds / 60, 240L) : 0;
      break;
    }
    sys_days date = event->Day + days{event->Seconds / 86400};
    Figures& figures = counted[{date, event->Door, caller}];
    figures.Entries += enteredThisCall.insert(event->Door).second ? 1 : 0;
    ++figures.Visits;
    figures.Minutes += minutes;
  }
}

std::string Utf8(const std::string& cp437) {
  std::string text;
  for (char c : cp437) text += c == '\x81' ? std::string("\xC3\xBC") : std::string(1, c);
  return text;
}

std::string CsvName(const std::string& name) {
  std::string text = Utf8(name);
  if (text[0] == '-') text = "'" + text;
  return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
}

// The rows from the first day kept on: the first of HISTORYDAYS as of the
// last run that dropped days.
std::string ExpectedHistory(const Counted& counted, sys_days firstKept) {
  std::string csv = "date,door,door_name,caller,entries,visits,minutes\n";
  for (const auto& [key, figures] : counted) {
    const auto& [date, door, caller] = key;
    if (date < firstKept) continue;
    year_month_day ymd{date};
    csv += std::to_string(static_cast<int>(ymd.year())) + "-" +
           Two(static_cast<int>(static_cast<unsigned>(ymd.month()))) + "-" +
           Two(static_cast<int>(static_cast<unsigned>(ymd.day()))) + "," + std::to_string(door) +
           "," + GENERATED_DOOR_NAMES[door - 1] + "," + CsvName(caller) + "," +
           std::to_string(figures.Entries) + "," + std::to_string(figures.Visits) + "," +
           std::to_string(figures.Minutes) + "\n";
  }
  return csv;
}

void RunDays(int logFormat, const std::string& style) {
  ScratchBbs bbs;
  bbs.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat));
  bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
  bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());
  bbs.Write("RA/RA.LOG", "");

  std::mt19937 random(20261210);
  const sys_days first = sys_days{2026y / December / 10};
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-10 05:00:00").Status, 0);
  std::string log;
  Counted counted;
  sys_days firstKept = first - days{1};
  int drops = 0;
  long visits = 0;
  long cappedVisits = 0;
  for (int n = 0; n < DAYS; ++n) {
    sys_days day = first + days{n};
    std::vector<std::vector<Event>> calls = DayOfCalls(random, day);
    std::vector<LogLine> lines;
    for (const std::vector<Event>& call : calls) {
      if (logFormat == 1) {
        lines.push_back({""});
        lines.push_back({FrontDoorHeader(call.front().Day + days{call.front().Seconds / 86400})});
      }
      for (const Event& event : call) {
        lines.push_back({logFormat == 0 ? OpusLine(event) : FrontDoorLine(event), &event});
      }
    }
    for (const LogLine& line : lines) log += line.Text + "\r\n";
    bbs.Write("RA/RA.LOG", log);
    sys_days runDay = day + days{1};
    // A file whose oldest day is HISTORYDAYS + 31 days old is written whole,
    // without the days older than HISTORYDAYS.
    auto oldest = std::find_if(counted.begin(), counted.end(), [&](const auto& row) {
      return std::get<0>(row.first) >= firstKept;
    });
    if (oldest != counted.end() &&
        (runDay - std::get<0>(oldest->first)).count() >= HISTORY_DAYS + EXTRA_DAYS) {
      firstKept = runDay - days{HISTORY_DAYS - 1};
      ++drops;
    }
    CountRun(lines, counted);

    year_month_day next{runDay};
    std::string when = std::to_string(static_cast<int>(next.year())) + "-" +
                       Two(static_cast<int>(static_cast<unsigned>(next.month()))) + "-" +
                       Two(static_cast<int>(static_cast<unsigned>(next.day()))) + " 06:00:00";
    RunResult result = RunZorvand(bbs, "ZORVAND", {}, when);
    ASSERT_EQ(result.Status, 0) << style << " run of " << when << ": " << result.Err;
    ASSERT_EQ(bbs.Read("ZORVAND/ZORVHIST.CSV"), ExpectedHistory(counted, firstKept))
        << style << " run of " << when;
  }
  for (const auto& [key, figures] : counted) {
    visits += figures.Visits;
    cappedVisits += figures.Minutes >= 240;
  }
  // Enough of everything to prove something.
  EXPECT_GT(visits, 150) << style;
  EXPECT_GT(cappedVisits, 3) << style;
  EXPECT_EQ(drops, 1) << style << ": the days older than HISTORYDAYS were not dropped once";
  EXPECT_LT(ExpectedHistory(counted, firstKept).size(), ExpectedHistory(counted, first).size())
      << style << ": no day was old enough to be dropped";
}

TEST(HistoryDaysTest, OpusStyleDailyRuns) { RunDays(0, "Opus style"); }

TEST(HistoryDaysTest, FrontDoorStyleDailyRuns) { RunDays(1, "FrontDoor style"); }

}  // namespace
}  // namespace zorvand::testing
