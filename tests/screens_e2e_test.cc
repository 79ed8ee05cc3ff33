// The bulletin screens of the sample BBS, written by the built binary after
// "zorvand /I" and a normal run over the week of log, compared byte for byte
// with the screens kept in tests/fixtures/screens/.
//
// Those files were made by this test (ZORVAND_WRITE_GOLDENS=1 writes what a
// run gives into the fixture directory) and checked line by line against
// the layout of the bulletins before they were committed; rewrite them only
// for a change that is meant to alter the bulletins, and check them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e_support.h"
#include "tests/screen_checks.h"

namespace zorvand::testing {
namespace {

const char* const SCREEN_FILES[] = {"ZORVAND.ANS", "ZORVAND.ASC", "ZORVIST.ANS", "ZORVIST.ASC"};
const std::string RUN_TIME = "2026-12-20 08:00:00";

std::string ReadFixture(const std::string& name) {
  std::ifstream in(Fixture("screens/" + name), std::ios::binary);
  if (!in) return "<missing fixture " + name + ">";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Equal, or where the first difference is: its line and both versions of it.
::testing::AssertionResult SameScreen(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  int line = 1;
  for (std::size_t i = 0; i < lineStart; ++i) line += expected[i] == '\n';
  auto lineAt = [&](const std::string& text) {
    return text.substr(lineStart, text.find('\n', lineStart) - lineStart);
  };
  return ::testing::AssertionFailure()
         << "first difference at byte " << at << ", line " << line
         << "\n  expected: " << ::testing::PrintToString(lineAt(expected))
         << "\n  written:  " << ::testing::PrintToString(lineAt(actual));
}

// The ranking rows of a plain screen as the caller reads them.
std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> lines = VisibleLines(screen);
  return std::vector<std::string>(lines.begin() + 8, lines.end() - 3);
}

class ScreensRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, RUN_TIME).Status, 0);
  }

  ScratchBbs bbs;
};

TEST_F(ScreensRunTest, TheSampleBulletinsAreExact) {
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(
      result.Out.ends_with(StatusLine("Updating Zorvand User File") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)") +
                           StatusLine("Zorvand Completed Successfully!")))
      << result.Out;

  if (std::getenv("ZORVAND_WRITE_GOLDENS") != nullptr) {
    std::filesystem::create_directories(Fixture("screens"));
    for (const char* name : SCREEN_FILES) {
      std::ofstream(Fixture(std::string("screens/") + name), std::ios::binary)
          << bbs.Read(std::string("RA/TXT/") + name);
    }
    ADD_FAILURE() << "wrote the screens into " << Fixture("screens") << "; check them by eye";
  }
  for (const char* name : SCREEN_FILES) {
    EXPECT_TRUE(SameScreen(ReadFixture(name), bbs.Read(std::string("RA/TXT/") + name))) << name;
  }
  for (const char* list : {"ZORVAND", "ZORVIST"}) {
    std::string path = std::string("RA/TXT/") + list;
    EXPECT_TRUE(PlainMatchesAnsi(bbs.Read(path + ".ANS"), bbs.Read(path + ".ASC"),
                                 /*clearScreen=*/true))
        << list;
  }
  for (const auto& [path, bytes] : bbs.Files()) {
    EXPECT_NE(path.back(), '$') << path << " left behind";
  }
}

// With the history on, the same run writes the bulletins of the history after
// the four: over the sample's log of 13 to 20 December, the week from the
// 14th leaves out the 13th, which the month counts.
TEST_F(ScreensRunTest, TheSampleHistoryBulletinsAreExact) {
  const char* const HISTORY_SCREENS[] = {"ZORVWEEK.ANS", "ZORVWEEK.ASC", "ZORVMNTH.ANS",
                                         "ZORVMNTH.ASC", "ZORVTIME.ANS", "ZORVTIME.ASC"};
  bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "HISTORY YES\r\n");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");

  if (std::getenv("ZORVAND_WRITE_GOLDENS") != nullptr) {
    for (const char* name : HISTORY_SCREENS) {
      std::ofstream(Fixture(std::string("screens/") + name), std::ios::binary)
          << bbs.Read(std::string("RA/TXT/") + name);
    }
    ADD_FAILURE() << "wrote the history screens into " << Fixture("screens")
                  << "; check them by eye";
  }
  for (const char* name : HISTORY_SCREENS) {
    EXPECT_TRUE(SameScreen(ReadFixture(name), bbs.Read(std::string("RA/TXT/") + name))) << name;
  }
  for (const char* name : SCREEN_FILES) {
    EXPECT_TRUE(SameScreen(ReadFixture(name), bbs.Read(std::string("RA/TXT/") + name)))
        << name << " is as without the history";
  }
  for (const char* list : {"ZORVWEEK", "ZORVMNTH", "ZORVTIME"}) {
    std::string path = std::string("RA/TXT/") + list;
    EXPECT_TRUE(PlainMatchesAnsi(bbs.Read(path + ".ANS"), bbs.Read(path + ".ASC"),
                                 /*clearScreen=*/true))
        << list;
  }
}

TEST_F(ScreensRunTest, ABulletinThatCannotBeCreatedEndsTheRun) {
  const std::string lockedScreen = "RA/TXT/ZORVIST.ANS";
  bbs.Write(lockedScreen, "yesterday's users bulletin");
  std::filesystem::permissions(bbs.Drive() / lockedScreen, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  std::string doorStats = bbs.Read("ZORVAND/ZORVAND.DAT");

  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err, "ZORVAND: cannot write the bulletin C:\\RA\\TXT\\ZORVIST.ANS at " +
                            bbs.HostPath(lockedScreen) + ": the file is read-only\n");
  EXPECT_TRUE(
      result.Out.ends_with(StatusLine("Updating Zorvand User File") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)") +
                           StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)") +
                           StatusLine("Error Writing/Creating C:\\RA\\TXT\\ZORVIST.ANS")))
      << result.Out;
  EXPECT_NE(bbs.Read("ZORVAND/ZORVAND.DAT"), doorStats) << "the statistics are written first";
  EXPECT_TRUE(SameScreen(ReadFixture("ZORVAND.ANS"), bbs.Read("RA/TXT/ZORVAND.ANS")));
  EXPECT_TRUE(SameScreen(ReadFixture("ZORVAND.ASC"), bbs.Read("RA/TXT/ZORVAND.ASC")));
  EXPECT_EQ(bbs.Read(lockedScreen), "yesterday's users bulletin");
  EXPECT_FALSE(bbs.Exists("RA/TXT/ZORVIST.ASC"));
  for (const auto& [path, bytes] : bbs.Files()) {
    EXPECT_NE(path.back(), '$') << path << " left behind";
  }
}

// HIDE and DOORS change what the lists show, never what is counted: the
// statistics files are those of the same run without them.
TEST_F(ScreensRunTest, HiddenCallersAndTheDoorListLengthChangeOnlyTheLists) {
  std::map<std::string, std::string> start = bbs.Files();
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, RUN_TIME).Status, 0);
  std::string doorStats = bbs.Read("ZORVAND/ZORVAND.DAT");
  std::string userStats = bbs.Read("ZORVAND/ZORVIST.DAT");
  std::vector<std::string> allUsers = Rows(bbs.Read("RA/TXT/ZORVIST.ASC"));

  bbs.Restore(start);
  bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") +
                                       "HIDE dave o'brien\r\nHIDE   Hank Scorpio  \r\n"
                                       "HIDE Nobody Here\r\nDOORS 4\r\n");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"), doorStats);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), userStats) << "hidden callers are still counted";
  EXPECT_FALSE(bbs.Exists("ZORVAND/ZORVHIST.CSV")) << "no history without HISTORY YES";

  std::vector<std::string> doors = Rows(bbs.Read("RA/TXT/ZORVAND.ASC"));
  std::vector<std::string> allDoors = Rows(ReadFixture("ZORVAND.ASC"));
  EXPECT_EQ(doors, std::vector<std::string>(allDoors.begin(), allDoors.begin() + 4));

  // The sample's users list without its first and third callers, ranked anew.
  const std::string indent(10, ' ');
  std::vector<std::string> users = Rows(bbs.Read("RA/TXT/ZORVIST.ASC"));
  ASSERT_EQ(users.size(), allUsers.size() - 2);
  EXPECT_EQ(allUsers[0].substr(0, 36), indent + "\xBA    1  Dave O'brien......");
  EXPECT_EQ(allUsers[2].substr(0, 36), indent + "\xBA    3  Hank Scorpio......");
  EXPECT_EQ(users[0], indent + "\xBA    1" + allUsers[1].substr(16));
  EXPECT_EQ(users[1], indent + "\xBA    2" + allUsers[3].substr(16));
  EXPECT_TRUE(PlainMatchesAnsi(bbs.Read("RA/TXT/ZORVIST.ANS"), bbs.Read("RA/TXT/ZORVIST.ASC"),
                               /*clearScreen=*/true));
}

// Counting began on 18 December, the first nightly run after "/I"; the run
// of 20 December averages over three days, except for the caller first seen
// that day. The first node's log alone holds such a caller.
TEST(ScreensNightlyTest, AveragesSpanTheDaysSinceCountingBegan) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  KeepOneNode(bbs);
  std::string week = bbs.Read("RA/RA.LOG");
  bbs.Write("RA/RA.LOG", LogUntil(week, 17));
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00").Status, 0);
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-18 06:00:00").Status, 0);
  bbs.Write("RA/RA.LOG", week);
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, RUN_TIME).Status, 0);

  const std::string indent(10, ' ');
  EXPECT_EQ(Rows(bbs.Read("RA/TXT/ZORVAND.ASC")),
            (std::vector<std::string>{
                indent + "\xBA    1  Usurper.........................   16        5.33  \xBA",
                indent + "\xBA    2  Legend Of The Red Dragon........   13        4.33  \xBA",
                indent + "\xBA    3  Blackjack.......................   12        4.00  \xBA",
                indent + "\xBA    4  Trade Wars 2002.................   11        3.67  \xBA",
                indent + "\xBA    5  Global War......................    9        3.00  \xBA",
                indent + "\xBA    6  Barren Realms Elite.............    7        2.33  \xBA",
            }));
  // The sysop, Ann Walker, is left out; Gus Petrakis first called on the 20th.
  EXPECT_EQ(Rows(bbs.Read("RA/TXT/ZORVIST.ASC")),
            (std::vector<std::string>{
                indent + "\xBA    1  Dave O'brien....................   17        5.67  \xBA",
                indent + "\xBA    2  Carol Dunn......................   12        4.00  \xBA",
                indent + "\xBA    3  Fiona Mckay.....................   10        3.33  \xBA",
                indent + "\xBA    4  Hank Scorpio....................    8        2.67  \xBA",
                indent + "\xBA    5  Bob Martin......................    5        1.67  \xBA",
                indent + "\xBA    6  Gus Petrakis....................    5        5.00  \xBA",
                indent + "\xBA    7  Erik Lindqvist..................    4        1.33  \xBA",
            }));
  for (const char* list : {"ZORVAND", "ZORVIST"}) {
    std::string path = std::string("RA/TXT/") + list;
    EXPECT_TRUE(PlainMatchesAnsi(bbs.Read(path + ".ANS"), bbs.Read(path + ".ASC"),
                                 /*clearScreen=*/true))
        << list;
  }
}

}  // namespace
}  // namespace zorvand::testing
