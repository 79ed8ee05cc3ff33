// The three history bulletins on the in-memory platform: what they list over
// the week and the month at the turn of the year, hidden callers, the door
// list length, and golden copies of the six screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "screens/bulletin_screens.h"
#include "tests/e2e_support.h"
#include "tests/screen_checks.h"
#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

using testing::PlainMatchesAnsi;
using testing::ScreenState;
using testing::VisibleLines;

// Each ANSI screen comes before its plain twin; the tests tell them apart by the extension.
const char* const HISTORY_SCREENS[] = {"ZORVWEEK.ANS", "ZORVWEEK.ASC", "ZORVMNTH.ANS",
                                       "ZORVMNTH.ASC", "ZORVTIME.ANS", "ZORVTIME.ASC"};
// The ten columns left of the frame. With two borders and 58 columns between them, a framed line
// ends at column 70.
const std::string INDENT(10, ' ');

std::string Path(const std::string& name) { return "C:\\RA\\TXT\\" + name; }

std::string Screen(const platform::FakePlatform& os, const std::string& name) {
  return os.Content(Path(name)).value_or("<missing " + name + ">");
}

// The ranking rows of a screen as the caller reads them, without the indent.
std::vector<std::string> Rows(const platform::FakePlatform& os, const std::string& name) {
  // Takes off the 8 header lines and the last 3 lines: the bottom border, the empty line and the
  // prompt. An empty list has 11 lines and gives no rows; 14 lines give 3. The screen must
  // therefore end with the ENTER prompt, or real rows would be cut away with the border.
  std::vector<std::string> lines = VisibleLines(Screen(os, name));
  if (lines.size() < 11) return {"<only " + std::to_string(lines.size()) + " lines>"};
  std::vector<std::string> rows;
  for (auto line = lines.begin() + 8; line != lines.end() - 3; ++line)
    rows.push_back(line->substr(10));
  return rows;
}

std::unique_ptr<core::RunState> HistoryState() { return testing::TurnOfTheYearState(); }

// The clock stands on 2 January 2027. Both ends counted, the week then runs from 27 December and
// the month from 4 December.
platform::FakePlatform RunDay() {
  platform::FakePlatform os;
  os.Clock = testing::TURN_OF_THE_YEAR_CLOCK;
  return os;
}

// The report of state, made at the run's clock.
report::Report ReportAt(const core::RunState& state, const platform::FakePlatform& os) {
  // Takes the time and the day from the same clock, so that the periods end on the platform's day.
  return report::ReportOf(state, os.Clock, core::DateOf(os.Clock));
}

// CALLERS YES: the week's and the month's doors with their different
// callers, the sysop among them (Ann Walker's visit to the Legend counts),
// the name giving way so that every framed line keeps its 70 columns; the
// callers' bulletin as without it.
TEST(HistoryScreensTest, TheCallersColumnKeepsTheFrame) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  // Kept before the second run, which writes the same paths on the same platform and replaces the
  // first screens.
  const std::string timeWithout = Screen(os, "ZORVTIME.ANS");
  state->Settings.CallersColumn = true;
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));

  // The callers take 8 columns and the name gives up 8, from 24 to 16: 5 + 2 + 16 + 7 + 8 + 8 + 10
  // + 2 = 58. "Barren Realms Elite" is cut to "Barren Realms El", while "Trade Wars 2002" still
  // has room for one dot.
  EXPECT_EQ(Rows(os, "ZORVWEEK.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Trade Wars 2002.      3       3  2h 10m      43.3  \xBA",
                "\xBA    2  Blackjack.......      3       2  0h 14m       3.5  \xBA",
                "\xBA    3  Usurper.........      2       2  0h 45m      15.0  \xBA",
                "\xBA    4  Barren Realms El      1       1  0h 09m       9.0  \xBA",
                "\xBA    5  Global War......      1       1  0h 08m       8.0  \xBA",
            }));
  std::vector<std::string> month = Rows(os, "ZORVMNTH.ASC");
  ASSERT_EQ(month.size(), 6u);
  // The minutes are shared among visits, not entries: 5h 50m is 350 minutes, and 5 visits give
  // 70.0, though the door has 4 entries.
  EXPECT_EQ(month[3], "\xBA    4  Legend Of The Re      4       2  5h 50m      70.0  \xBA");
  for (const char* name : {"ZORVWEEK.ASC", "ZORVMNTH.ASC"}) {
    std::vector<std::string> lines = VisibleLines(Screen(os, name));
    ASSERT_GT(lines.size(), 8u) << name;
    EXPECT_EQ(lines[6],
              INDENT + "\xBA Rank     Door Name    Entries Callers    Time Min/Visit  \xBA")
        << name;
    // Starts at the second line, because the first one of a plain screen may begin with the clear
    // code, and stops after the last row.
    for (std::size_t i = 1; i + 3 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), 70u) << name << " line " << i + 1 << ": " << lines[i];
    }
    // The first nine characters of the name, up to and with the dot, and then the other extension.
    EXPECT_TRUE(PlainMatchesAnsi(Screen(os, std::string(name, 9) + "ANS"), Screen(os, name),
                                 state->Settings.ClearScreen == "YES"))
        << name;
  }
  // This bulletin has no layout with callers, so the setting must not change a single byte of it.
  EXPECT_EQ(Screen(os, "ZORVTIME.ANS"), timeWithout);
}

TEST(HistoryScreensTest, TheWeekAndTheMonthAtTheTurnOfTheYear) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));

  std::string console;
  std::vector<std::string> files;
  for (const char* name :
       {"ZORVAND.ANS", "ZORVAND.ASC", "ZORVIST.ANS", "ZORVIST.ASC", "ZORVWEEK.ANS", "ZORVWEEK.ASC",
        "ZORVMNTH.ANS", "ZORVMNTH.ASC", "ZORVTIME.ANS", "ZORVTIME.ASC"}) {
    console += " \xFE Creating Zorvand Screen:(" + Path(name) + ")\n";
    files.push_back(Path(name));
  }
  EXPECT_EQ(os.Terminal.Output, console);
  // FileNames gives the names sorted, whereas the run writes the week before the month and the
  // time; the console lines above keep the order of the run.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(os.FileNames(), files) << "the ten screens, no temporary file left";

  // Worked out by hand from the rows above.
  EXPECT_EQ(Rows(os, "ZORVWEEK.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Trade Wars 2002.........      3  2h 10m      43.3  \xBA",
                "\xBA    2  Blackjack...............      3  0h 14m       3.5  \xBA",
                "\xBA    3  Usurper.................      2  0h 45m      15.0  \xBA",
                "\xBA    4  Barren Realms Elite.....      1  0h 09m       9.0  \xBA",
                "\xBA    5  Global War..............      1  0h 08m       8.0  \xBA",
            }))
      << "Trade Wars before Blackjack on equal entries, by their place";
  // The doors rank by entries, so the Legend is fourth in spite of the most time. The three doors
  // with 5 entries stand by their place, not by their time: Barren Realms with 31 minutes comes
  // before Blackjack with 45.
  EXPECT_EQ(Rows(os, "ZORVMNTH.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Trade Wars 2002.........      5  3h 11m      38.2  \xBA",
                "\xBA    2  Barren Realms Elite.....      5  0h 31m       6.2  \xBA",
                "\xBA    3  Blackjack...............      5  0h 45m       7.5  \xBA",
                "\xBA    4  Legend Of The Red Dragon      4  5h 50m      70.0  \xBA",
                "\xBA    5  Usurper.................      3  1h 02m      15.5  \xBA",
                "\xBA    6  Global War..............      1  0h 08m       8.0  \xBA",
            }));
  // Ann Walker, the sysop, has the most time and is left off.
  EXPECT_EQ(Rows(os, "ZORVTIME.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Fiona Mckay.............      8  2h 45m      18.3  \xBA",
                "\xBA    2  Dave O'brien............      4  2h 10m      32.5  \xBA",
                "\xBA    3  Carol Dunn..............      2  1h 04m      32.0  \xBA",
                "\xBA    4  Hank Scorpio............      4  0h 45m       9.0  \xBA",
                "\xBA    5  Bob Martin..............      2  0h 26m       8.7  \xBA",
                "\xBA    6  Erik Lindqvist..........      2  0h 17m       8.5  \xBA",
            }));
  // The rows above were read from the plain screens; this carries the result over to the ANSI
  // ones.
  for (const char* list : {"ZORVWEEK", "ZORVMNTH", "ZORVTIME"}) {
    std::string name(list);
    EXPECT_TRUE(PlainMatchesAnsi(Screen(os, name + ".ANS"), Screen(os, name + ".ASC"), true))
        << name;
  }
}

// One visit of a door on a given day, seen from run days at the turn of a
// month and of a year: in the week, in the month only, or in neither.
TEST(HistoryScreensTest, WhichDaysThePeriodsHold) {
  // The week is the run's day and the 6 before it, the month that day and the 29 before it. From 1
  // March 2027 the month reaches back over 28 days of February to 31 January: 1 + 28 + 1 = 30. In
  // 2028 the 29th of February takes that place, and the month begins on 1 February.
  static const struct {
    platform::LocalTime runDay;
    core::Date visit;
    bool inWeek;
    bool inMonth;
  } cases[] = {
      {{2027, 3, 1, 5, 0, 0}, {2027, 2, 23}, true, true},
      {{2027, 3, 1, 5, 0, 0}, {2027, 2, 22}, false, true},
      {{2027, 3, 1, 5, 0, 0}, {2027, 1, 31}, false, true},
      {{2027, 3, 1, 5, 0, 0}, {2027, 1, 30}, false, false},
      {{2028, 3, 1, 5, 0, 0}, {2028, 2, 1}, false, true},  // 29 days in February
      {{2028, 3, 1, 5, 0, 0}, {2028, 1, 31}, false, false},
      {{2027, 1, 1, 5, 0, 0}, {2026, 12, 26}, true, true},
      {{2027, 1, 1, 5, 0, 0}, {2026, 12, 25}, false, true},
      {{2027, 1, 1, 5, 0, 0}, {2026, 12, 3}, false, true},
      {{2027, 1, 1, 5, 0, 0}, {2026, 12, 2}, false, false},
      {{2027, 1, 1, 5, 0, 0}, {2027, 1, 1}, true, true},
      {{2027, 1, 1, 5, 0, 0}, {2027, 1, 2}, false, false},  // later than the run's day
      {{2027, 1, 1, 5, 0, 0}, {2026, 1, 1}, false, false},  // a year before
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    os.Clock = c.runDay;
    auto state = ScreenState();
    state->Settings.HistoryOn = true;
    // The day, the door's place and name, the caller, then entries, visits and minutes. The caller
    // is not the sysop, whom the callers' list can leave off.
    state->History.Rows = {{c.visit, 1, "TRADE WARS 2002", "CAROL DUNN", 1, 1, 25}};
    ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
    std::string label = std::to_string(c.visit.Year) + "-" + std::to_string(c.visit.Month) + "-" +
                        std::to_string(c.visit.Day) + " seen on " + std::to_string(c.runDay.Year) +
                        "-" + std::to_string(c.runDay.Month) + "-" + std::to_string(c.runDay.Day);
    EXPECT_EQ(Rows(os, "ZORVWEEK.ASC").size(), c.inWeek ? 1u : 0u) << label;
    EXPECT_EQ(Rows(os, "ZORVMNTH.ASC").size(), c.inMonth ? 1u : 0u) << label;
    // The callers' time covers the month, so a visit outside the week still gives a row here.
    EXPECT_EQ(Rows(os, "ZORVTIME.ASC").size(), c.inMonth ? 1u : 0u) << label;
  }
}

// A period without a visit gives the whole frame: the header, the bottom
// border and the prompt, in both variants.
TEST(HistoryScreensTest, AnEmptyPeriodShowsItsFrameAndHeader) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  // 3 December is the 31st day back from 2 January, one too many for the month, so all three lists
  // are empty.
  state->History.Rows.resize(1);  // 3 December only
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  for (const char* name : HISTORY_SCREENS) {
    std::vector<std::string> lines = VisibleLines(Screen(os, name));
    // 8 header lines, the bottom border, the empty line and the prompt.
    ASSERT_EQ(lines.size(), 11u) << name;
    EXPECT_EQ(lines[7], INDENT + "\xCC" + std::string(58, '\xCD') + "\xB9") << name;
    // The bottom border comes straight after the header's last line, with no row or filler
    // between.
    EXPECT_EQ(lines[8], INDENT + "\xC8" + std::string(58, '\xCD') + "\xBC") << name;
    // The byte after the words belongs to the prompt and stands in the plain screen as well as in
    // the ANSI one.
    EXPECT_EQ(lines[10], INDENT + "Press ENTER to Continue\x01") << name;
  }
}

TEST(HistoryScreensTest, HiddenCallersAreOffBothUsersListsAndTheRanksCloseUp) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  state->Users[1] = {"DUMMY", 0, "261201"};
  state->Users[2] = {"FIONA MCKAY", 30, "261201"};
  state->Users[3] = {"ANN WALKER", 20, "261201"};
  state->Users[4] = {"DAVE O'BRIEN", 12, "261201"};
  state->Users[5] = {"HANK SCORPIO", 6, "261201"};
  state->Users[6] = {"CAROL DUNN", 5, "261201"};
  // Names are compared whole, spaces included, so the second entry hides nobody and Hank Scorpio
  // stays listed.
  state->Settings.HiddenCallers = {"FIONA MCKAY", "HANK  SCORPIO", "CAROL DUNN"};
  // The limit counts the callers left after hiding. Cut first, the three with the most time would
  // be Fiona, Dave and Carol, and hiding would leave Dave alone. The averages divide by 33 days, 1
  // December to 2 January: 12 / 33 = 0.36 and 6 / 33 = 0.18.
  state->Settings.UsersShown = 3;  // counting began 33 days before the run
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  // "HANK  SCORPIO", with two spaces, is another name.
  EXPECT_EQ(Rows(os, "ZORVIST.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Dave O'brien....................   12        0.36  \xBA",
                "\xBA    2  Hank Scorpio....................    6        0.18  \xBA",
            }));
  EXPECT_EQ(Rows(os, "ZORVTIME.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Dave O'brien............      4  2h 10m      32.5  \xBA",
                "\xBA    2  Hank Scorpio............      4  0h 45m       9.0  \xBA",
                "\xBA    3  Bob Martin..............      2  0h 26m       8.7  \xBA",
            }))
      << "three rows of callers that are listed, as USERS says";
  std::string ansi = Screen(os, "ZORVTIME.ANS");
  // The blink goes with rank 1 as written, not with the caller who would lead if nobody were
  // hidden.
  EXPECT_NE(ansi.find("\x1B[5;32mDave O'brien"), std::string::npos) << "the new first row blinks";
}

TEST(HistoryScreensTest, DoorsShownCutsTheDoorListsOnly) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  state->Doors[1] = {"TW2002", "TRADE WARS 2002", 40, "261201"};
  // A door named NONE gives no row and does not use up one of the 2 rows shown, yet it keeps its
  // place: Blackjack is still ranked 3.
  state->Doors[2] = {"LORD", "NONE", 30, "261201"};
  state->Doors[3] = {"BJACK", "BLACKJACK", 25, "261201"};
  state->Doors[4] = {"BRE", "BARREN REALMS ELITE", 3, "261201"};
  // The two limits differ, so a list cut by the wrong one shows in its number of rows.
  state->Settings.DoorsShown = 2;
  state->Settings.UsersShown = 4;
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  std::vector<std::string> doors = Rows(os, "ZORVAND.ASC");
  ASSERT_EQ(doors.size(), 2u) << "the NONE door is not a row";
  // 21 characters are the border, the rank with its 2 spaces and the first 13 of the name, enough
  // to tell the doors apart whatever the column's width.
  EXPECT_EQ(doors[0].substr(0, 21), "\xBA    1  Trade Wars 20");
  EXPECT_EQ(doors[1].substr(0, 21), "\xBA    3  Blackjack....");
  for (const char* list : {"ZORVWEEK.ASC", "ZORVMNTH.ASC"}) {
    std::vector<std::string> rows = Rows(os, list);
    ASSERT_EQ(rows.size(), 2u) << list;
    EXPECT_EQ(rows[1].substr(0, 21),
              (std::string(list) == "ZORVWEEK.ASC" ? "\xBA    2  Blackjack...."
                                                   : "\xBA    2  Barren Realms"))
        << list;
  }
  // Six callers have time in the month; the limit for users leaves 4 and the one for doors would
  // leave 2.
  EXPECT_EQ(Rows(os, "ZORVTIME.ASC").size(), 4u) << "a users list";
}

TEST(HistoryScreensTest, ClearScreenAndEnterAsOnTheOtherScreens) {
  // The two settings lean opposite ways on a value that is neither YES nor NO: "Y" does not clear
  // the screen, while "N" still leaves the prompt in place.
  static const struct {
    const char* clearScreen;
    const char* enter;
    const char* ansiStart;
    const char* plainStart;
    bool prompt;
  } cases[] = {
      {"YES", "YES", "\x1B[2J          \x1B[1;34m\xC9", "\x0C          \xC9", true},
      {"NO", "NO", "          \x1B[1;34m\xC9", "          \xC9", false},
      {"Y", "N", "          \x1B[1;34m\xC9", "          \xC9", true},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os = RunDay();
    auto state = HistoryState();
    state->Settings.ClearScreen = c.clearScreen;
    state->Settings.EnterPrompt = c.enter;
    ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
    for (const char* name : HISTORY_SCREENS) {
      std::string screen = Screen(os, name);
      bool ansi = std::string(name).ends_with(".ANS");
      EXPECT_TRUE(screen.starts_with(ansi ? c.ansiStart : c.plainStart))
          << name << " " << c.clearScreen;
      // Compared with the flag rather than just expected, so a prompt that should be absent fails
      // too.
      EXPECT_EQ(screen.ends_with("Press ENTER to Continue\x01\r\n"), c.prompt)
          << name << " " << c.enter;
    }
    for (const char* list : {"ZORVWEEK", "ZORVMNTH", "ZORVTIME"}) {
      std::string name(list);
      EXPECT_TRUE(PlainMatchesAnsi(Screen(os, name + ".ANS"), Screen(os, name + ".ASC"),
                                   std::string(c.clearScreen) == "YES"))
          << name << " " << c.clearScreen;
    }
  }
}

TEST(HistoryScreensTest, OnlyTheFirstRowOfAnAnsiScreenBlinks) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  static const struct {
    const char* name;
    const char* blinking;  // empty: nothing blinks
  } cases[] = {
      {"ZORVWEEK.ANS", "Trade Wars 2002"}, {"ZORVWEEK.ASC", ""},
      {"ZORVMNTH.ANS", "Trade Wars 2002"}, {"ZORVMNTH.ASC", ""},
      {"ZORVTIME.ANS", "Fiona Mckay"},     {"ZORVTIME.ASC", ""},
  };
  // The row ranked 1 blinks in two cells, the name in green and the entries in red; its rank, time
  // and minutes per visit do not.
  const std::string blinkGreen = "\x1B[5;32m";
  const std::string blinkRed = "\x1B[5;31m";
  for (const auto& c : cases) {
    std::string screen = Screen(os, c.name);
    std::size_t first = screen.find(blinkGreen);
    if (*c.blinking == '\0') {
      EXPECT_EQ(first, std::string::npos) << c.name;
      // A plain screen holds no escape byte at all, so no other colour code may slip in either.
      EXPECT_EQ(screen.find('\x1B'), std::string::npos) << c.name;
      continue;
    }
    // Stops here when nothing blinks, since the next lines count on from this position.
    ASSERT_NE(first, std::string::npos) << c.name;
    EXPECT_EQ(screen.substr(first + blinkGreen.size(), std::string(c.blinking).size()), c.blinking)
        << c.name;
    EXPECT_EQ(screen.find(blinkGreen, first + 1), std::string::npos) << c.name;
    std::size_t red = screen.find(blinkRed);
    // One match and no second: the entries of the later rows stay in steady red.
    EXPECT_TRUE(red != std::string::npos && screen.find(blinkRed, red + 1) == std::string::npos)
        << c.name << ": the count of the first row only";
  }
}

// Runs one state twice, on two platforms, with the history on and then off. The doors and users
// screens must come out the same byte for byte, so the history may add files but not alter these.
TEST(HistoryScreensTest, WithoutTheHistoryTheScreensAreTheFourOfToday) {
  platform::FakePlatform withHistory = RunDay();
  platform::FakePlatform without = RunDay();
  auto state = HistoryState();
  state->Doors[1] = {"TW2002", "TRADE WARS 2002", 40, "261201"};
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, withHistory), withHistory));
  state->Settings.HistoryOn = false;
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, without), without));
  EXPECT_EQ(without.FileNames(),
            (std::vector<std::string>{Path("ZORVAND.ANS"), Path("ZORVAND.ASC"), Path("ZORVIST.ANS"),
                                      Path("ZORVIST.ASC")}));
  // Goes through the four files of the run without the history; the six others have nothing to be
  // compared with.
  for (const std::string& path : without.FileNames()) {
    EXPECT_EQ(without.Content(path), withHistory.Content(path)) << path;
  }
}

TEST(HistoryScreensTest, AHistoryScreenThatCannotBeCreatedEndsTheScreens) {
  platform::FakePlatform os = RunDay();
  // The seventh of the ten screens: the four since counting began and the week's two come before
  // it.
  os.AddFile(Path("ZORVMNTH.ANS"), "last month's bulletin", /*readOnly=*/true);
  auto state = HistoryState();
  core::Outcome written = WriteBulletinScreens(*state, ReportAt(*state, os), os);
  ASSERT_FALSE(written);
  EXPECT_TRUE(os.Terminal.Output.ends_with(
      " \xFE Creating Zorvand Screen:(" + Path("ZORVWEEK.ASC") + ")\n" +
      " \xFE Creating Zorvand Screen:(" + Path("ZORVMNTH.ANS") + ")\n"))
      << os.Terminal.Output;
  EXPECT_EQ(written.Refused().Words, "Error Writing/Creating " + Path("ZORVMNTH.ANS"));
  EXPECT_TRUE(PlainMatchesAnsi(Screen(os, "ZORVWEEK.ANS"), Screen(os, "ZORVWEEK.ASC"), true))
      << "the week's screens are written whole";
  // The refusal comes before anything touches the old file, so last month's bulletin can still be
  // shown.
  EXPECT_EQ(Screen(os, "ZORVMNTH.ANS"), "last month's bulletin");
  for (const char* name : {"ZORVMNTH.ASC", "ZORVTIME.ANS", "ZORVTIME.ASC"}) {
    EXPECT_FALSE(os.Content(Path(name)).has_value()) << name;
  }
  EXPECT_EQ(os.FileNames().size(), 7u) << "the four, the week's two, the old month; nothing else";
}

// Whatever the history holds, every line of a history screen keeps the
// frame where it is, as a caller sees the screen: names of any length and
// with control bytes, and figures at each side of their columns' widths.
TEST(HistoryScreensTest, NoNameOrFigureMovesTheFrame) {
  constexpr std::uint64_t MAX = core::MAX_HISTORY_COUNT;
  // 45 characters, from which the rows take the first 24, 25, 39, 40 or all. The column holds 24,
  // so the first of these just fits and the others are cut.
  const std::string name45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQR";
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  // Room for all eight callers, so that none of the odd names is cut off the list.
  state->Settings.UsersShown = 20;
  // Each figure falls on one side of a limit. 999 * 60 + 59 minutes fill the 8 columns as "999h
  // 59m"; 1000 hours with their minutes would need 9, so just "1000h" is written. 9999999 entries
  // fill 7 columns, and 10000000 is written as 9999999. 99999999 minutes in one visit fill 10
  // columns as "99999999.0".
  state->History.Rows = {
      {{2027, 1, 2}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 9999999, 1, 999 * 60 + 59},
      {{2027, 1, 2}, 2, "LEGEND OF THE RED DRAGON", "BOB MARTIN", 9999998, 3, 1000 * 60},
      {{2027, 1, 2}, 3, "BARREN REALMS ELITE EXTRA", name45.substr(0, 24), MAX, 1, MAX},
      {{2027, 1, 2}, 4, name45.substr(0, 39), name45.substr(0, 25), 10000000, 1, 1147 * 60 + 12},
      {{2027, 1, 2}, 5, name45.substr(0, 40), name45.substr(0, 39), 99, 1, 99999999},
      {{2027, 1, 2}, 6, name45, name45.substr(0, 40), 9, MAX, 100000000},
      {{2027, 1, 2}, 7, "ESC\x1B[2J\x1B[31mAPE", name45, 1, 1, 60 * 9999999 + 59},
      {{2027, 1, 2}, 8, "BELL\x07\t\x7F", "ANN\x1B[5mWALKER\x07", 0, 1, 59},
  };
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  for (const char* name : HISTORY_SCREENS) {
    std::vector<std::string> lines = VisibleLines(Screen(os, name));
    ASSERT_GE(lines.size(), 11u) << name;
    // Leaves out the empty line and the prompt, which stand outside the frame, but takes in the
    // bottom border.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
      std::string_view line = lines[i];
      if (i == 0 && line.starts_with('\x0C')) line.remove_prefix(1);  // the plain clear code
      EXPECT_EQ(line.size(), 70u) << name << " line " << i << ": " << line;
      // Position 10 must hold the first frame character: an earlier one would mean a shifted line,
      // a later one a lost left border.
      EXPECT_TRUE(line.find_first_of("\xBA\xC9\xCC\xC8") == 10) << name << " line " << i;
      EXPECT_TRUE(std::string_view("\xBA\xBB\xB9\xBC").find(line.back()) != std::string::npos)
          << name << " line " << i;
      for (char c : line) {
        // The cast matters: where char is signed, a frame byte such as 0xBA is negative and would
        // pass for a control byte.
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            << name << " line " << i << ": a control byte";
      }
    }
  }
  // The order follows the real entries, not the written ones: the first three rows all show
  // 9999999, for the largest count, 10000000 and 9999999. Control bytes in a name become spaces,
  // so "BELL" is followed by three before its dots. Different doors may look alike once cut, as
  // ranks 2, 5 and 6 do.
  EXPECT_EQ(Rows(os, "ZORVWEEK.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Barren Realms Elite Extr99999999999999h99999999.9  \xBA",
                "\xBA    2  Abcdefghijklmnopqrstuvwx9999999   1147h   68832.0  \xBA",
                "\xBA    3  Trade Wars 2002.........9999999999h 59m   59999.0  \xBA",
                "\xBA    4  Legend Of The Red Dragon9999998   1000h   20000.0  \xBA",
                "\xBA    5  Abcdefghijklmnopqrstuvwx     991666666h99999999.0  \xBA",
                "\xBA    6  Abcdefghijklmnopqrstuvwx      91666666h       0.0  \xBA",
                "\xBA    7  Esc [2j [31mape.........      19999999h99999999.9  \xBA",
                "\xBA    8  Bell   .................      0  0h 59m      59.0  \xBA",
            }));
  // Here the real minutes decide: ranks 3 and 4 both show 1666666h, but 100000000 minutes come
  // before 99999999. Their averages lie far apart because the first is shared among the largest
  // number of visits, which rounds to 0.0.
  EXPECT_EQ(Rows(os, "ZORVTIME.ASC"),
            (std::vector<std::string>{
                "\xBA    1  Abcdefghijklmnopqrstuvwx99999999999999h99999999.9  \xBA",
                "\xBA    2  Abcdefghijklmnopqrstuvwx      19999999h99999999.9  \xBA",
                "\xBA    3  Abcdefghijklmnopqrstuvwx      91666666h       0.0  \xBA",
                "\xBA    4  Abcdefghijklmnopqrstuvwx     991666666h99999999.0  \xBA",
                "\xBA    5  Abcdefghijklmnopqrstuvwx9999999   1147h   68832.0  \xBA",
                "\xBA    6  Bob Martin..............9999998   1000h   20000.0  \xBA",
                "\xBA    7  Dave O'brien............9999999999h 59m   59999.0  \xBA",
                "\xBA    8  Ann [5mwalker ..........      0  0h 59m      59.0  \xBA",
            }));
}

TEST(HistoryScreensTest, TheGoldenScreens) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  // Bob Martin is fifth in time, so without him Erik Lindqvist moves up from rank 6 in the golden
  // callers' screen.
  state->Settings.HiddenCallers = {"BOB MARTIN"};
  ASSERT_TRUE(WriteBulletinScreens(*state, ReportAt(*state, os), os));
  // With this variable set, to whatever value, the test writes the golden files anew from the
  // present screens.
  if (std::getenv("ZORVAND_WRITE_GOLDENS") != nullptr) {
    std::filesystem::create_directories(testing::Fixture("screens/history"));
    for (const char* name : HISTORY_SCREENS) {
      // Binary mode keeps the CR LF line ends and the frame bytes as composed. The stream is a
      // temporary that closes at the end of the statement, so the file is complete before it is
      // read below.
      std::ofstream(testing::Fixture(std::string("screens/history/") + name), std::ios::binary)
          << Screen(os, name);
    }
    // The test fails on purpose after writing: the comparison below would now match whatever was
    // composed, and a run that makes its own goldens must not pass unnoticed.
    ADD_FAILURE() << "wrote the history screens into " << testing::Fixture("screens/history")
                  << "; check them by eye";
  }
  for (const char* name : HISTORY_SCREENS) {
    std::ifstream in(testing::Fixture(std::string("screens/history/") + name), std::ios::binary);
    // A golden file that cannot be opened reads as an empty string, which no screen equals, so a
    // missing copy fails the test as well.
    std::string golden(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(Screen(os, name), golden) << name;
  }
}

}  // namespace
}  // namespace zorvand::screens
