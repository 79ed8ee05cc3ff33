// The four screens of a run on the in-memory platform: order, console,
// the clear code, replacement, and a screen that cannot be created.
#include "screens/bulletin_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "tests/screen_checks.h"
#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

using testing::PlainMatchesAnsi;
using testing::ScreenState;
using testing::VisibleLines;

// The files of a run without the history, in the order of the table: an even index is an ANSI
// screen and the next one its plain twin, which the loops below rely on. This order is also
// alphabetical, so the array serves as it stands for both the console lines and FileNames.
const char* const SCREENS[] = {"C:\\RA\\TXT\\ZORVAND.ANS", "C:\\RA\\TXT\\ZORVAND.ASC",
                               "C:\\RA\\TXT\\ZORVIST.ANS", "C:\\RA\\TXT\\ZORVIST.ASC"};
// Blink and green, written straight before the name on the row ranked 1, after the column's own
// bold green. The name must therefore follow this code without a gap.
const std::string BLINK_GREEN = "\x1B[5;32m";

std::string Creating(const std::string& path) {
  return " \xFE Creating Zorvand Screen:(" + path + ")\n";
}

// Three doors and four callers after ranking, counted since 1 March.
void FillTables(core::RunState& state) {
  // The last field is the day counting began, as yymmdd. The report's day is 5 March and both ends
  // count, so the averages are 40 / 5 = 8.00, 25 / 5 = 5.00 and 3 / 3 = 1.00.
  state.Doors[1] = {"TW2002", "TRADE WARS 2002", 40, "910301"};
  state.Doors[2] = {"LORD", "LEGEND OF THE RED DRAGON", 25, "910301"};
  state.Doors[3] = {"BRE", "BARREN REALMS ELITE", 3, "910303"};
  state.Users[1] = {"DUMMY", 0, "910301"};
  state.Users[2] = {"DAVE O'BRIEN", 30, "910301"};
  state.Users[3] = {"ANN WALKER", 20, "910301"};
  state.Users[4] = {"FIONA MCKAY", 12, "910302"};
  state.Users[5] = {"HANK SCORPIO", 6, "910304"};
  // Ann Walker is the sysop: her 20 uses take no rank, and Fiona Mckay with 12 moves up to 2.
  state.Bbs.ExcludeSysop = 1;
}

// A file that is not there gives a text that no screen holds, so a comparison fails with a
// readable message.
std::string Screen(const platform::FakePlatform& os, const char* path) {
  return os.Content(path).value_or("<missing>");
}

// Every pair written holds the same lines in both variants.
void ExpectPairsMatch(const platform::FakePlatform& os, bool clearScreen) {
  EXPECT_TRUE(PlainMatchesAnsi(Screen(os, SCREENS[0]), Screen(os, SCREENS[1]), clearScreen));
  EXPECT_TRUE(PlainMatchesAnsi(Screen(os, SCREENS[2]), Screen(os, SCREENS[3]), clearScreen));
}

TEST(BulletinScreensTest, WritesTheFourScreensInOrder) {
  platform::FakePlatform os;
  auto state = ScreenState();
  FillTables(*state);
  ASSERT_TRUE(WriteBulletinScreens(*state, testing::ReportOf(*state), os));

  std::string console;
  for (const char* path : SCREENS) console += Creating(path);
  EXPECT_EQ(os.Terminal.Output, console);
  EXPECT_EQ(os.FileNames(), std::vector<std::string>(std::begin(SCREENS), std::end(SCREENS)))
      << "only the four screens, no temporary file left";
  ExpectPairsMatch(os, true);

  // 8 header lines, the rows, the border, the empty line and the prompt.
  std::vector<std::string> doors = VisibleLines(Screen(os, SCREENS[1]));
  ASSERT_EQ(doors.size(), 8u + 3u + 3u);
  EXPECT_EQ(doors[8].substr(10), "\xBA    1  Trade Wars 2002.................   40       " +
                                     std::string(" 8.00  \xBA"));  // 40 uses in 5 days
  EXPECT_EQ(doors[10].substr(10),
            "\xBA    3  Barren Realms Elite.............    3       " + std::string(" 1.00  \xBA"));
  std::vector<std::string> users = VisibleLines(Screen(os, SCREENS[3]));
  ASSERT_EQ(users.size(), 8u + 3u + 3u) << "the sysop is left out";
  // 12 uses from 2 to 5 March, 4 days, give 3.00.
  EXPECT_EQ(users[9].substr(10),
            "\xBA    2  Fiona Mckay.....................   12       " + std::string(" 3.00  \xBA"));
}

TEST(BulletinScreensTest, EachListBlinksInItsAnsiScreenOnly) {
  platform::FakePlatform os;
  auto state = ScreenState();
  FillTables(*state);
  ASSERT_TRUE(WriteBulletinScreens(*state, testing::ReportOf(*state), os));
  static const struct {
    const char* path;
    const char* blinking;  // the name of the blinking row, or empty
  } cases[] = {
      {SCREENS[0], "Trade Wars 2002"},
      {SCREENS[1], ""},
      {SCREENS[2], "Dave O'brien"},
      {SCREENS[3], ""},
  };
  for (const auto& c : cases) {
    std::string screen = Screen(os, c.path);
    std::size_t first = screen.find(BLINK_GREEN);
    if (*c.blinking == '\0') {
      EXPECT_EQ(first, std::string::npos) << c.path;
      continue;
    }
    EXPECT_EQ(screen.substr(first + BLINK_GREEN.size(), std::string(c.blinking).size()), c.blinking)
        << c.path;
    // The search starts one byte after the first match, so it fails the test if a second row
    // blinks.
    EXPECT_EQ(screen.find(BLINK_GREEN, first + 1), std::string::npos) << c.path;
  }
}

TEST(BulletinScreensTest, TheClearCodeOnlyWithClearScreenYes) {
  // Of these values "YES" alone clears; a short, empty or shifted one counts as no.
  static const struct {
    const char* clearScreen;
    bool cleared;
  } cases[] = {{"YES", true}, {"NO", false}, {"Y", false}, {"", false}, {" YE", false}};
  for (const auto& c : cases) {
    platform::FakePlatform os;
    auto state = ScreenState();
    FillTables(*state);
    state->Settings.ClearScreen = c.clearScreen;
    ASSERT_TRUE(WriteBulletinScreens(*state, testing::ReportOf(*state), os)) << c.clearScreen;
    // The first bytes of an ANSI screen that does not clear: the indent, bold blue and the frame's
    // top left corner. The clear code has to come before all of them.
    std::string top = std::string(10, ' ') + "\x1B[1;34m\xC9";
    for (int i : {0, 2}) {
      EXPECT_EQ(Screen(os, SCREENS[i]).starts_with(c.cleared ? "\x1B[2J" + top : top), true)
          << c.clearScreen << " " << SCREENS[i];
      // The plain twin clears with a form feed in place of the escape sequence and has no colour
      // code before the corner.
      EXPECT_EQ(
          Screen(os, SCREENS[i + 1])
              .starts_with(std::string(c.cleared ? "\x0C" : "") + std::string(10, ' ') + "\xC9"),
          true)
          << c.clearScreen << " " << SCREENS[i + 1];
    }
    ExpectPairsMatch(os, c.cleared);
  }
}

TEST(BulletinScreensTest, EmptyListsStillGiveWholeScreens) {
  platform::FakePlatform os;
  auto state = ScreenState();
  // Without the prompt, the empty line before it goes too: 8 header lines and the border make 9,
  // where a screen with the prompt has 11.
  state->Settings.EnterPrompt = "NO";
  state->Settings.ClearScreen = "NO";
  ASSERT_TRUE(WriteBulletinScreens(*state, testing::ReportOf(*state), os));
  ExpectPairsMatch(os, false);
  for (int i = 0; i < 4; ++i) {
    std::string screen = Screen(os, SCREENS[i]);
    EXPECT_EQ(VisibleLines(screen).size(), 9u) << SCREENS[i] << ": header and bottom border";
    // The ANSI screen resets the colours after its last corner, so that the frame's colour does
    // not run on into what the BBS writes next.
    EXPECT_TRUE(screen.ends_with(i % 2 == 0 ? "\xBC\x1B[0;m\r\n" : "\xBC\r\n")) << SCREENS[i];
  }
}

TEST(BulletinScreensTest, TheAverageSpansToTheReportsDay) {
  platform::FakePlatform os;
  const platform::LocalTime clock{2026, 12, 20, 8, 0, 0};
  auto state = ScreenState();
  // 13 to 20 December, both counted, are 8 days: 16 / 8 = 2.00.
  state->Doors[1] = {"TW2002", "TRADE WARS", 16, "261213"};  // 8 days counted
  ASSERT_TRUE(
      WriteBulletinScreens(*state, report::ReportOf(*state, clock, core::DateOf(clock)), os));
  std::vector<std::string> lines = VisibleLines(Screen(os, SCREENS[1]));
  ASSERT_GT(lines.size(), 8u);
  // The average starts at 62: indent 10, border 1, rank 5 and 2 spaces, name 32, uses 5 and 7
  // spaces.
  EXPECT_EQ(lines[8].substr(62, 5), " 2.00");
}

TEST(BulletinScreensTest, PathsAreShownAndCreatedInUpperCase) {
  platform::FakePlatform os;
  auto state = ScreenState();
  state->Bbs.TextFilesPath = "c:\\ra\\txt\\";  // as CONFIG.RA may hold it
  ASSERT_TRUE(WriteBulletinScreens(*state, testing::ReportOf(*state), os));
  EXPECT_EQ(os.Terminal.Output.substr(0, Creating(SCREENS[0]).size()), Creating(SCREENS[0]));
  EXPECT_EQ(os.FileNames(), std::vector<std::string>(std::begin(SCREENS), std::end(SCREENS)));
}

TEST(BulletinScreensTest, AnOldScreenIsReplacedWhole) {
  platform::FakePlatform os;
  // Far longer than the new screen, so writing over it in place would leave a tail of x. The
  // tables stay empty, so no row brings an x of its own.
  os.AddFile(SCREENS[1], std::string(20000, 'x'));
  auto state = ScreenState();
  ASSERT_TRUE(WriteBulletinScreens(*state, testing::ReportOf(*state), os));
  EXPECT_EQ(Screen(os, SCREENS[1]).find('x'), std::string::npos);
  ExpectPairsMatch(os, true);
}

TEST(BulletinScreensTest, AScreenThatCannotBeCreatedEndsTheScreens) {
  platform::FakePlatform os;
  // The third of the four screens, so the test sees both what was written before the refusal and
  // what is left undone after it.
  os.AddFile(SCREENS[2], "old users bulletin", /*readOnly=*/true);
  auto state = ScreenState();
  FillTables(*state);
  core::Outcome written = WriteBulletinScreens(*state, testing::ReportOf(*state), os);
  ASSERT_FALSE(written);
  // The third line is there too, because each path is announced before its file is created.
  EXPECT_EQ(os.Terminal.Output, Creating(SCREENS[0]) + Creating(SCREENS[1]) + Creating(SCREENS[2]));
  EXPECT_EQ(written.Refused().Words, "Error Writing/Creating C:\\RA\\TXT\\ZORVIST.ANS");
  EXPECT_EQ(written.Refused().Why,
            "cannot write the bulletin C:\\RA\\TXT\\ZORVIST.ANS: the file is read-only");
  EXPECT_EQ(written.Refused().Status, 1);
  EXPECT_TRUE(PlainMatchesAnsi(Screen(os, SCREENS[0]), Screen(os, SCREENS[1]), true))
      << "the doors screens are written whole";
  EXPECT_EQ(VisibleLines(Screen(os, SCREENS[1])).size(), 14u);
  EXPECT_EQ(Screen(os, SCREENS[2]), "old users bulletin");
  EXPECT_FALSE(os.Content(SCREENS[3]).has_value());
  // The two doors screens and the old users bulletin.
  EXPECT_EQ(os.FileNames().size(), 3u) << "no temporary file left";
}

TEST(BulletinScreensTest, AFailingWriteCloseOrRenameIsAnIoErrorAndLeavesTheOldScreen) {
  // A screen is created, written whole in one write, closed and renamed.
  static const struct {
    int failing;
    const char* operation;
  } cases[] = {{2, "write"}, {3, "close"}, {4, "rename"}};
  for (const auto& c : cases) {
    platform::FakePlatform os;
    os.AddFile(SCREENS[0], "old doors bulletin");
    auto state = ScreenState();
    FillTables(*state);
    // Operations count from 1, and the first is the creation, so 2, 3 and 4 strike the first
    // screen after its file exists.
    os.FailOperation(c.failing);
    // The exception takes the place of an Outcome, so the cast drops a value that never arrives.
    EXPECT_THROW((void)WriteBulletinScreens(*state, testing::ReportOf(*state), os),
                 platform::IoError)
        << c.operation;
    // The new bytes stand under the temporary name until the rename, so the old bulletin survives
    // a failure at each of these steps.
    EXPECT_EQ(Screen(os, SCREENS[0]), "old doors bulletin") << c.operation;
    EXPECT_EQ(os.FileNames(), std::vector<std::string>{SCREENS[0]})
        << c.operation << ": no temporary file left";
    EXPECT_EQ(os.Terminal.Output, Creating(SCREENS[0]))
        << c.operation << ": no refusal line, the report is the app's";
  }
}

}  // namespace
}  // namespace zorvand::screens
