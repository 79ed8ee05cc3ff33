// The bulletins of the week, the month and the time in doors, built by a run
// of the binary every night over six weeks across the turn of the year, on
// a log that grows by one day before each run. After every run the three
// lists must be what this test counts from the log lines it wrote itself:
// each door entry line with the time to the next dated line of the log, the
// entries once per call, the visits, the periods of the last 7 and 30 days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e_support.h"
#include "tests/screen_checks.h"

namespace zorvand::testing {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// The sample BBS's doors in option file order: the key the log names and
// the name a bulletin shows.
struct Door {
  const char* Key;
  const char* Shown;
};
const Door DOORS[] = {{"TW2002", "Trade Wars 2002"},  {"LORD", "Legend Of The Red Dragon"},
                      {"BRE", "Barren Realms Elite"}, {"USURPER", "Usurper"},
                      {"GWAR", "Global War"},         {"BJACK", "Blackjack"}};

// Callers as they write their names and as a bulletin shows them. Ann Walker
// is the sysop, whom the sample's CONFIG.RA leaves off the users lists; the
// option file hides Erik Lindqvist.
struct Caller {
  const char* Name;
  const char* Shown;
};
const Caller CALLERS[] = {
    {"Dave O'Brien", "Dave O'brien"}, {"Fiona McKay", "Fiona Mckay"},
    {"Hank Scorpio", "Hank Scorpio"}, {"Carol Dunn", "Carol Dunn"},
    {"Bob Martin", "Bob Martin"},     {"Gus Petrakis", "Gus Petrakis"},
    {"Ann Walker", "Ann Walker"},     {"Erik Lindqvist", "Erik Lindqvist"},
    {"Ivy Chen", "Ivy Chen"},         {"Jon Abara", "Jon Abara"},
    {"Kim Osei", "Kim Osei"},         {"Lars Brun", "Lars Brun"},
};
constexpr int CALLER_COUNT = sizeof(CALLERS) / sizeof(CALLERS[0]);
const char* const UNLISTED[] = {"Ann Walker", "Erik Lindqvist"};
constexpr int USERS_SHOWN = 10;  // USERS in the sample's option file

const sys_days FIRST_DAY{std::chrono::year{2026} / 12 / 1};
constexpr int RUN_DAYS = 43;  // 1 December 2026 to 12 January 2027

// One line the test wrote into the log: its day (counted from FIRST_DAY),
// its time in seconds, its text, and the door it enters (-1 for none).
struct WrittenLine {
  int Day = 0;
  int Second = 0;
  std::string Text;
  bool Dated = false;  // a "> " line, which the scan dates
  int Door = -1;
  int Caller = -1;  // the caller on line, for an entry line
};

year_month_day DateOf(int day) { return year_month_day{FIRST_DAY + std::chrono::days{day}}; }

std::string Stamp(int day, int second) {
  static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  year_month_day date = DateOf(day);
  char text[32];
  std::snprintf(text, sizeof text, "%02u %s %02d:%02d:%02d", static_cast<unsigned>(date.day()),
                MONTHS[static_cast<unsigned>(date.month()) - 1], second / 3600, second / 60 % 60,
                second % 60);
  return text;
}

// A small fixed generator, so that every run of the test writes the same log.
class Dice {
 public:
  int Roll(int sides) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(sides));
  }

 private:
  std::uint64_t state_ = 20261201;
};

// The calls of one day, from about eight in the morning. Every call ends
// with "User off-line" before 23:00, so before the night's run at 23:50:
// the last starts before 19:00 and lasts at most 4 hours, and a carrier
// lost inside a door (which lasts up to 5.5 hours) is lost before 17:30.
void WriteDay(int day, Dice& dice, std::vector<WrittenLine>& lines) {
  if (day % 11 == 5) return;  // a quiet day: nobody called
  int clock = 8 * 3600 + dice.Roll(3600);
  auto add = [&](const std::string& text, bool dated, int door = -1, int caller = -1) {
    lines.push_back({day, clock, text, dated, door, caller});
  };
  while (clock < 19 * 3600) {
    int caller = dice.Roll(CALLER_COUNT);
    std::string name = CALLERS[caller].Name;
    add(dice.Roll(2)
            ? name + " on-line using telnet (203.0.113." + std::to_string(caller + 10) + ")"
            : name + " on-line at 33600 baud",
        true);
    clock += 11;
    add("Calling from Springfield", false);
    int visits = 1 + dice.Roll(3);
    bool dropped = false;
    for (int visit = 0; visit < visits && !dropped; ++visit) {
      clock += 30 + dice.Roll(240);
      int door = dice.Roll(6);
      add(dice.Roll(2) ? std::string("Exec door ") + DOORS[door].Key + " (node 1)"
                       : std::string("Executing door ") + DOORS[door].Key,
          true, door, caller);
      dropped = clock < 17 * 3600 + 1800 && dice.Roll(25) == 0;
      clock += dropped ? (241 + dice.Roll(90)) * 60 : 20 + dice.Roll(70 * 60);
      if (!dropped) {
        add(name + " back on-line", false);
        add("Logging " + name + " back on-line", true);
      }
    }
    clock += 20 + dice.Roll(300);
    add("User off-line", true);
    clock += 300 + dice.Roll(5400);
  }
}

std::string LogText(const std::vector<WrittenLine>& lines) {
  std::string log = "+ " + Stamp(0, 6 * 3600) + " RA   Begin, v2.02 (node 1)\r\n";
  for (const WrittenLine& line : lines) {
    log += std::string(line.Dated ? "> " : "+ ") + Stamp(line.Day, line.Second) + " EL01 " +
           line.Text + "\r\n";
  }
  return log;
}

struct Figures {
  std::uint64_t Entries = 0;
  std::uint64_t Visits = 0;
  std::uint64_t Minutes = 0;
};

// What each day brought each door from each caller, by (day, door, caller),
// counted from the lines written: a visit lasts to the next dated line, in
// whole minutes and at most 240; a door counts one entry per call.
std::map<std::tuple<int, int, int>, Figures> CountVisits(const std::vector<WrittenLine>& lines) {
  std::map<std::tuple<int, int, int>, Figures> counted;
  std::vector<bool> seenThisCall(6, false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const WrittenLine& line = lines[i];
    if (line.Text.find(" on-line") != std::string::npos &&
        line.Text.find("back on-line") == std::string::npos) {
      seenThisCall.assign(6, false);
    }
    if (line.Door < 0) continue;
    Figures& figures = counted[{line.Day, line.Door, line.Caller}];
    ++figures.Visits;
    if (!seenThisCall[line.Door]) ++figures.Entries;
    seenThisCall[line.Door] = true;
    std::size_t next = i + 1;
    while (!lines[next].Dated) ++next;  // every call ends with a dated line
    int seconds = (lines[next].Day - line.Day) * 86400 + lines[next].Second - line.Second;
    figures.Minutes += std::min(seconds / 60, 240);
  }
  return counted;
}

std::string Padded(const std::string& text, int width) {
  return std::string(std::max(0, width - static_cast<int>(text.size())), ' ') + text;
}

std::string HoursAndMinutes(std::uint64_t minutes) {
  std::string rest = std::to_string(minutes % 60);
  return std::to_string(minutes / 60) + "h " + (rest.size() < 2 ? "0" : "") + rest + "m";
}

std::string PerVisit(const Figures& figures) {
  std::uint64_t tenths = (figures.Minutes * 20 + figures.Visits) / (figures.Visits * 2);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Row(int rank, const std::string& name, const Figures& figures) {
  return std::string(10, ' ') + "\xBA" + Padded(std::to_string(rank), 5) + "  " + name +
         std::string(std::max(0, 24 - static_cast<int>(name.size())), '.') +
         Padded(std::to_string(figures.Entries), 7) + Padded(HoursAndMinutes(figures.Minutes), 8) +
         Padded(PerVisit(figures), 10) + "  \xBA";
}

struct ExpectedLists {
  std::vector<std::string> Week;
  std::vector<std::string> Month;
  std::vector<std::string> Time;
};

std::vector<std::string> DoorRows(const std::map<std::tuple<int, int, int>, Figures>& counted,
                                  int runDay, int days) {
  std::vector<std::pair<int, Figures>> doors;
  for (int door = 0; door < 6; ++door) {
    Figures sum;
    for (const auto& [key, figures] : counted) {
      auto [day, place, caller] = key;
      if (place != door || day > runDay || day <= runDay - days) continue;
      sum.Entries += figures.Entries;
      sum.Visits += figures.Visits;
      sum.Minutes += figures.Minutes;
    }
    if (sum.Visits > 0) doors.push_back({door, sum});
  }
  std::stable_sort(doors.begin(), doors.end(), [](const auto& a, const auto& b) {
    return a.second.Entries > b.second.Entries;
  });
  std::vector<std::string> rows;
  for (const auto& [door, figures] : doors) {
    rows.push_back(Row(static_cast<int>(rows.size()) + 1, DOORS[door].Shown, figures));
  }
  return rows;
}

std::vector<std::string> TimeRows(const std::map<std::tuple<int, int, int>, Figures>& counted,
                                  int runDay) {
  std::map<std::string, std::pair<std::string, Figures>> byName;  // by the name in capitals
  for (const auto& [key, figures] : counted) {
    auto [day, place, caller] = key;
    if (day > runDay || day <= runDay - 30) continue;
    std::string upper = CALLERS[caller].Name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto& [shown, sum] = byName[upper];
    shown = CALLERS[caller].Shown;
    sum.Entries += figures.Entries;
    sum.Visits += figures.Visits;
    sum.Minutes += figures.Minutes;
  }
  std::vector<std::pair<std::string, Figures>> callers;
  for (const auto& [upper, entry] : byName) {
    if (std::find(std::begin(UNLISTED), std::end(UNLISTED), entry.first) == std::end(UNLISTED)) {
      callers.push_back(entry);
    }
  }
  std::stable_sort(callers.begin(), callers.end(), [](const auto& a, const auto& b) {
    return a.second.Minutes > b.second.Minutes;
  });
  std::vector<std::string> rows;
  for (const auto& [shown, figures] : callers) {
    if (static_cast<int>(rows.size()) == USERS_SHOWN) break;
    rows.push_back(Row(static_cast<int>(rows.size()) + 1, shown, figures));
  }
  return rows;
}

std::vector<std::string> ScreenRows(const std::string& screen) {
  std::vector<std::string> lines = VisibleLines(screen);
  if (lines.size() < 11) return {"<a screen of " + std::to_string(lines.size()) + " lines>"};
  return std::vector<std::string>(lines.begin() + 8, lines.end() - 3);
}

std::string RunTime(int day) {
  year_month_day date = DateOf(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u 23:50:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

TEST(HistoryScreensNightlyTest, TheListsAreWhatTheLogBrought) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  bbs.Write("ZORVAND/ZORVAND.CFG",
            bbs.Read("ZORVAND/ZORVAND.CFG") + "HISTORY YES\r\nHIDE Erik Lindqvist\r\n");
  bbs.Write("RA/RA.LOG", LogText({}));
  // The sample's second node stays quiet: the lists hold only what this
  // test writes into the first node's log.
  bbs.Write("RA/NODE2/RA.LOG", "");
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-11-30 23:00:00").Status, 0);

  Dice dice;
  std::vector<WrittenLine> lines;
  int fullWeeks = 0;
  for (int day = 0; day < RUN_DAYS; ++day) {
    WriteDay(day, dice, lines);
    bbs.Write("RA/RA.LOG", LogText(lines));
    std::string when = RunTime(day);
    RunResult result = RunZorvand(bbs, "ZORVAND", {}, when);
    ASSERT_EQ(result.Status, 0) << when << "\n" << result.Out << result.Err;

    std::map<std::tuple<int, int, int>, Figures> counted = CountVisits(lines);
    std::vector<std::string> week = DoorRows(counted, day, 7);
    fullWeeks += week.size() == 6;
    EXPECT_EQ(ScreenRows(bbs.Read("RA/TXT/ZORVWEEK.ASC")), week) << when;
    EXPECT_EQ(ScreenRows(bbs.Read("RA/TXT/ZORVMNTH.ASC")), DoorRows(counted, day, 30)) << when;
    EXPECT_EQ(ScreenRows(bbs.Read("RA/TXT/ZORVTIME.ASC")), TimeRows(counted, day)) << when;
    for (const char* list : {"ZORVWEEK", "ZORVMNTH", "ZORVTIME"}) {
      std::string path = std::string("RA/TXT/") + list;
      EXPECT_TRUE(PlainMatchesAnsi(bbs.Read(path + ".ANS"), bbs.Read(path + ".ASC"),
                                   /*clearScreen=*/true))
          << list << " " << when;
    }
    if (HasFailure()) break;
  }
  // The log holds what the lists must get right.
  int cappedVisits = 0;
  int repeatedVisits = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].Door < 0) continue;
    std::size_t next = i + 1;
    while (!lines[next].Dated) ++next;
    cappedVisits += lines[next].Second - lines[i].Second >= 241 * 60;
  }
  int tiedWeeks = 0;
  for (int day = 6; day < RUN_DAYS; ++day) {
    std::map<std::tuple<int, int, int>, Figures> counted = CountVisits(lines);
    std::vector<std::uint64_t> entries(6, 0);
    for (const auto& [key, figures] : counted) {
      auto [visitDay, door, caller] = key;
      if (visitDay <= day && visitDay > day - 7) entries[door] += figures.Entries;
    }
    entries.erase(std::remove(entries.begin(), entries.end(), 0u), entries.end());
    std::sort(entries.begin(), entries.end());
    tiedWeeks += std::adjacent_find(entries.begin(), entries.end()) != entries.end();
  }
  for (const auto& [key, figures] : CountVisits(lines))
    repeatedVisits += figures.Visits > figures.Entries;
  EXPECT_GT(fullWeeks, 20) << "most weeks list every door, so the order of all six is checked";
  EXPECT_GT(cappedVisits, 0) << "a carrier lost inside a door, kept to 240 minutes";
  EXPECT_GT(repeatedVisits, 0) << "a door entered twice in one call";
  EXPECT_GT(tiedWeeks, 5) << "doors with equal entries in a week";
}

}  // namespace
}  // namespace zorvand::testing
