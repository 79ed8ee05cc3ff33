// The three history bulletins on the in-memory platform: what they list over
// the week and the month at the turn of the year, hidden callers, the door
// list length, and golden copies of the six screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screens/bulletin_screens.h"
#include "screens/screen_checks.h"
#include "screens/screen_fixture.h"
#include "tests/e2e_support.h"

namespace zorvand::screens {
namespace {

const char* const HISTORY_SCREENS[] = {"ZORVWEEK.ANS", "ZORVWEEK.ASC", "ZORVMNTH.ANS",
                                       "ZORVMNTH.ASC", "ZORVTIME.ANS", "ZORVTIME.ASC"};
const std::string INDENT(10, ' ');

std::string Path(const std::string& name) { return "C:\\RA\\TXT\\" + name; }

std::string Screen(const platform::FakePlatform& os, const std::string& name) {
  return os.Content(Path(name)).value_or("<missing " + name + ">");
}

// The ranking rows of a screen as the caller reads them, without the indent.
std::vector<std::string> Rows(const platform::FakePlatform& os, const std::string& name) {
  std::vector<std::string> lines = VisibleLines(Screen(os, name));
  if (lines.size() < 11) return {"<only " + std::to_string(lines.size()) + " lines>"};
  std::vector<std::string> rows;
  for (auto line = lines.begin() + 8; line != lines.end() - 3; ++line) rows.push_back(line->substr(10));
  return rows;
}

// A month of the sample BBS's doors, run on 2 January 2027: the week runs
// from 27 December, the month from 4 December. Ann Walker is the sysop.
std::unique_ptr<core::RunState> HistoryState() {
  auto state = ScreenState();
  state->Settings.HistoryOn = true;
  state->Bbs.ExcludeSysop = 1;
  state->History.Rows = {
      {{2026, 12, 3}, 1, "TRADE WARS 2002", "GUS PETRAKIS", 9, 9, 900},  // before the month
      {{2026, 12, 4}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 2, 2, 61},
      {{2026, 12, 4}, 4, "USURPER", "DAVE O'BRIEN", 1, 1, 17},
      {{2026, 12, 11}, 2, "LEGEND OF THE RED DRAGON", "FIONA MCKAY", 3, 4, 110},
      {{2026, 12, 18}, 6, "BLACKJACK", "HANK SCORPIO", 2, 2, 31},
      {{2026, 12, 26}, 3, "BARREN REALMS ELITE", "FIONA MCKAY", 4, 4, 22},  // the day before the week
      {{2026, 12, 26}, 2, "LEGEND OF THE RED DRAGON", "ANN WALKER", 1, 1, 240},
      {{2026, 12, 27}, 1, "TRADE WARS 2002", "CAROL DUNN", 1, 1, 45},
      {{2026, 12, 27}, 4, "USURPER", "BOB MARTIN", 1, 2, 26},
      {{2026, 12, 30}, 6, "BLACKJACK", "HANK SCORPIO", 2, 3, 14},
      {{2026, 12, 31}, 4, "USURPER", "CAROL DUNN", 1, 1, 19},
      {{2026, 12, 31}, 5, "GLOBAL WAR", "ERIK LINDQVIST", 1, 1, 8},
      {{2027, 1, 1}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 1, 1, 52},
      {{2027, 1, 1}, 6, "BLACKJACK", "BOB MARTIN", 1, 1, 0},
      {{2027, 1, 2}, 1, "TRADE WARS 2002", "FIONA MCKAY", 1, 1, 33},
      {{2027, 1, 2}, 3, "BARREN REALMS ELITE", "ERIK LINDQVIST", 1, 1, 9},
      {{2027, 1, 3}, 5, "GLOBAL WAR", "GUS PETRAKIS", 7, 7, 70},  // after the run's day
  };
  return state;
}

platform::FakePlatform RunDay() {
  platform::FakePlatform os;
  os.Clock = {2027, 1, 2, 6, 30, 0};
  return os;
}

TEST(HistoryScreensTest, TheWeekAndTheMonthAtTheTurnOfTheYear) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  ASSERT_TRUE(WriteBulletinScreens(*state, os));

  std::string console;
  std::vector<std::string> files;
  for (const char* name : {"ZORVAND.ANS", "ZORVAND.ASC", "ZORVIST.ANS", "ZORVIST.ASC",
                           "ZORVWEEK.ANS", "ZORVWEEK.ASC", "ZORVMNTH.ANS", "ZORVMNTH.ASC",
                           "ZORVTIME.ANS", "ZORVTIME.ASC"}) {
    console += " \xFE Creating Zorvand Screen:(" + Path(name) + ")\n";
    files.push_back(Path(name));
  }
  EXPECT_EQ(os.Terminal.Output, console);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(os.FileNames(), files) << "the ten screens, no temporary file left";

  // Worked out by hand from the rows above.
  EXPECT_EQ(Rows(os, "ZORVWEEK.ASC"), (std::vector<std::string>{
      "\xBA    1  Trade Wars 2002.........      3  2h 10m      43.3  \xBA",
      "\xBA    2  Blackjack...............      3  0h 14m       3.5  \xBA",
      "\xBA    3  Usurper.................      2  0h 45m      15.0  \xBA",
      "\xBA    4  Barren Realms Elite.....      1  0h 09m       9.0  \xBA",
      "\xBA    5  Global War..............      1  0h 08m       8.0  \xBA",
  })) << "Trade Wars before Blackjack on equal entries, by their place";
  EXPECT_EQ(Rows(os, "ZORVMNTH.ASC"), (std::vector<std::string>{
      "\xBA    1  Trade Wars 2002.........      5  3h 11m      38.2  \xBA",
      "\xBA    2  Barren Realms Elite.....      5  0h 31m       6.2  \xBA",
      "\xBA    3  Blackjack...............      5  0h 45m       7.5  \xBA",
      "\xBA    4  Legend Of The Red Dragon      4  5h 50m      70.0  \xBA",
      "\xBA    5  Usurper.................      3  1h 02m      15.5  \xBA",
      "\xBA    6  Global War..............      1  0h 08m       8.0  \xBA",
  }));
  // Ann Walker, the sysop, has the most time and is left off.
  EXPECT_EQ(Rows(os, "ZORVTIME.ASC"), (std::vector<std::string>{
      "\xBA    1  Fiona Mckay.............      8  2h 45m      18.3  \xBA",
      "\xBA    2  Dave O'brien............      4  2h 10m      32.5  \xBA",
      "\xBA    3  Carol Dunn..............      2  1h 04m      32.0  \xBA",
      "\xBA    4  Hank Scorpio............      4  0h 45m       9.0  \xBA",
      "\xBA    5  Bob Martin..............      2  0h 26m       8.7  \xBA",
      "\xBA    6  Erik Lindqvist..........      2  0h 17m       8.5  \xBA",
  }));
  for (const char* list : {"ZORVWEEK", "ZORVMNTH", "ZORVTIME"}) {
    std::string name(list);
    EXPECT_TRUE(PlainMatchesAnsi(Screen(os, name + ".ANS"), Screen(os, name + ".ASC"), true))
        << name;
  }
}

TEST(HistoryScreensTest, TheGoldenScreens) {
  platform::FakePlatform os = RunDay();
  auto state = HistoryState();
  state->Settings.HiddenCallers = {"BOB MARTIN"};
  ASSERT_TRUE(WriteBulletinScreens(*state, os));
  if (std::getenv("ZORVAND_WRITE_GOLDENS") != nullptr) {
    std::filesystem::create_directories(testing::Fixture("screens/history"));
    for (const char* name : HISTORY_SCREENS) {
      std::ofstream(testing::Fixture(std::string("screens/history/") + name), std::ios::binary)
          << Screen(os, name);
    }
    ADD_FAILURE() << "wrote the history screens into " << testing::Fixture("screens/history")
                  << "; check them by eye";
  }
  for (const char* name : HISTORY_SCREENS) {
    std::ifstream in(testing::Fixture(std::string("screens/history/") + name), std::ios::binary);
    std::string golden(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(Screen(os, name), golden) << name;
  }
}

}  // namespace
}  // namespace zorvand::screens
