// The daily history ZORVHIST.CSV across runs of the binary: what a run adds
// to the file, byte for byte; /I starting it afresh; a history that cannot be
// read refusing the run with nothing written; and no trace of it in a run
// whose option file does not ask for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

const std::string HISTORY = "ZORVAND/ZORVHIST.CSV";
const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

const std::string OPTIONS =
    "SYSTEMPATH C:\\RA\r\n"
    "LOGFILE C:\\RA\\RA.LOG\r\n"
    "HISTORY YES\r\n"
    "HISTORYDAYS 10\r\n"
    "DOORNAME Trade Wars 2002\r\nDOORLOG TW2002\r\n"
    "DOORNAME Legend of the Red Dragon\r\nDOORLOG LORD\r\n"
    "DOORNAME NONE\r\nDOORLOG BRE\r\n"
    "DOORNAME Usurper\r\nDOORLOG USURPER\r\n";

// Read on 20 December at 06:00. The minutes of each visit are noted at its
// entry line; they run to the next dated line, whatever it says.
const std::string LOG =
    "+ 18 Dec 06:00:01 RA   Begin, v2.02 (node 1)\r\n"
    "> 18 Dec 21:02:10 EL01 Dave O'Brien on-line using telnet (203.0.113.186)\r\n"
    "> 18 Dec 21:04:41 EL01 Exec door TW2002 (node 1)\r\n"  // 25 minutes 24 seconds
    "> 18 Dec 21:30:05 EL01 Logging DAVE O'BRIEN back on-line\r\n"
    "> 18 Dec 21:31:00 EL01 Exec door TW2002 (node 1)\r\n"   // again: a visit, no entry; 9
    ": 18 Dec 21:35:00 EL01 Door TW2002 wrote DOOR.SYS\r\n"  // not a line the scan dates
    "> 18 Dec 21:40:59 EL01 Exec door BRE (node 1)\r\n"      // a NONE door
    "> 18 Dec 21:52:30 EL01 Logging DAVE O'BRIEN back on-line\r\n"
    "> 18 Dec 23:48:00 EL01 Exec door LORD (node 1)\r\n"  // 33, past midnight
    "> 19 Dec 00:21:30 EL01 User off-line\r\n"
    "> 19 Dec 06:00:00 RA   Exec door TW2002 (node 1)\r\n"  // nobody on line
    "> 19 Dec 19:10:00 EL01 J\x81rgen M\x81ller on-line at 33600 baud\r\n"
    "> 19 Dec 19:11:15 EL01 Exec door USURPER (node 1)\r\n"  // carrier lost: 287, kept to 240
    "> 19 Dec 23:59:00 EL01 Bob Martin on-line at 28800 baud\r\n"
    "> 19 Dec 23:59:30 EL01 Exec door LORD (node 1)\r\n"  // 4
    "> 20 Dec 00:04:10 EL01 Logging BOB MARTIN back on-line\r\n"
    "> 20 Dec 05:58:00 EL01 Exec door TW2002 (node 1)\r\n";  // still running: 0

// What earlier runs wrote: ten days or more before the 20th are dropped,
// a later day stays, and the rest takes this run's door names and figures.
const std::string OLD_HISTORY = HEADER +
                                "2026-12-09,1,TRADE WARS,ANN WALKER,1,1,10\n"
                                "2026-12-10,2,LORD,ANN WALKER,1,1,5\n"
                                "2026-12-11,2,OLD LORD NAME,ANN WALKER,1,2,7\n"
                                "2026-12-18,1,TRADE WARS,DAVE O'BRIEN,2,2,30\n"
                                "2026-12-18,3,BARREN REALMS,DAVE O'BRIEN,1,1,12\n"
                                "2026-12-25,4,USURPER,\"WALKER, ANN\",1,1,1\n";

const std::string NEW_HISTORY = HEADER +
                                "2026-12-11,2,LEGEND OF THE RED DRAGON,ANN WALKER,1,2,7\n"
                                "2026-12-18,1,TRADE WARS 2002,DAVE O'BRIEN,3,4,64\n"
                                "2026-12-18,2,LEGEND OF THE RED DRAGON,DAVE O'BRIEN,1,1,33\n"
                                "2026-12-18,3,NONE,DAVE O'BRIEN,1,1,12\n"
                                "2026-12-19,2,LEGEND OF THE RED DRAGON,BOB MARTIN,1,1,4\n"
                                "2026-12-19,4,USURPER,J\xC3\xBCRGEN M\xC3\xBCLLER,1,1,240\n"
                                "2026-12-20,1,TRADE WARS 2002,BOB MARTIN,1,1,0\n"
                                "2026-12-25,4,USURPER,\"WALKER, ANN\",1,1,1\n";

const std::string RUN_TIME = "2026-12-20 06:00:00";

class HistoryRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    bbs.Write("ZORVAND/ZORVAND.CFG", OPTIONS);
    bbs.Write("RA/RA.LOG", LOG);
  }
  ScratchBbs bbs;
};

TEST_F(HistoryRunsTest, ARunAddsItsVisitsIntoTheHistory) {
  RunResult init = RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00");
  EXPECT_EQ(init.Out, Console({"Processing ZORVAND.CFG", "Processing 4 Doors",
                               "Running Zorvand Initialization", "Clearing ZORVAND.DAT",
                               "Clearing ZORVIST.DAT", "Clearing ZORVHIST.CSV",
                               "Zorvand Initialization Completed",
                               "Thank you for using ZORVAND! 2.02. FreeWare or No-Where!"}));
  EXPECT_EQ(bbs.Read(HISTORY), HEADER);

  bbs.Write(HISTORY, OLD_HISTORY);
  RunResult run = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, Console({"Processing ZORVAND.CFG",
                              "Processing 4 Doors",
                              "Processing Zorvand User File",
                              "Processing Remote Access System Log",
                              "Log format is Opus Style",
                              "Reading Log ..." + std::string(15, 'o'),
                              "Updating Zorvand data file",
                              "Sorting Doors (In Memory)",
                              "Sorting Users (In Memory)",
                              "Updating Zorvand User File",
                              "Updating Zorvand history file",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVWEEK.ANS)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVWEEK.ASC)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVMNTH.ANS)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVMNTH.ASC)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVTIME.ANS)",
                              "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVTIME.ASC)",
                              "Zorvand Completed Successfully!"}));
  EXPECT_EQ(bbs.Read(HISTORY), NEW_HISTORY);

  // The log grows; the door still running at its end keeps its 0, and a
  // run with nothing new writes the same history again.
  bbs.Write("RA/RA.LOG", LOG + "> 20 Dec 06:30:00 EL01 Logging BOB MARTIN back on-line\r\n");
  EXPECT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 07:00:00").Status, 0);
  EXPECT_EQ(bbs.Read(HISTORY), NEW_HISTORY);

  // /I starts the history afresh with the statistics.
  EXPECT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-20 08:00:00").Status, 0);
  EXPECT_EQ(bbs.Read(HISTORY), HEADER);
}

// A door renamed NONE leaves the lists of the week and the month, and the
// export, with the next run, though its days stay in the file: its lines
// carry the name NONE that this run's option file gives the place.
TEST_F(HistoryRunsTest, ADoorRenamedNoneLeavesTheListsAtOnce) {
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00").Status, 0);
  bbs.Write(HISTORY, OLD_HISTORY);
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, RUN_TIME).Status, 0);
  const std::string week = "RA/TXT/ZORVWEEK.ASC";
  const std::string month = "RA/TXT/ZORVMNTH.ASC";
  ASSERT_NE(bbs.Read(week).find("Usurper"), std::string::npos);
  ASSERT_NE(bbs.Read(month).find("Usurper"), std::string::npos);

  std::string options = OPTIONS;
  options.replace(options.find("DOORNAME Usurper"), 16, "DOORNAME NONE");
  bbs.Write("ZORVAND/ZORVAND.CFG", options);
  bbs.Write("RA/RA.LOG", LOG + "> 20 Dec 06:30:00 EL01 Logging BOB MARTIN back on-line\r\n");
  RunResult run = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 07:00:00");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(bbs.Read(week).find("Usurper"), std::string::npos) << bbs.Read(week);
  EXPECT_EQ(bbs.Read(month).find("Usurper"), std::string::npos) << bbs.Read(month);
  std::string want = NEW_HISTORY;
  for (std::size_t at; (at = want.find(",USURPER,")) != std::string::npos;) {
    want.replace(at, 9, ",NONE,");
  }
  EXPECT_EQ(bbs.Read(HISTORY), want);

  RunResult json = RunZorvand(bbs, "ZORVAND", {"/J"}, "2026-12-20 07:30:00");
  ASSERT_EQ(json.Status, 0) << json.Err;
  EXPECT_NE(json.Out.find("\"week\""), std::string::npos) << json.Out;
  EXPECT_EQ(json.Out.find("Usurper"), std::string::npos) << json.Out;
  EXPECT_EQ(json.Out.find("None"), std::string::npos) << json.Out;
}

TEST_F(HistoryRunsTest, AHistoryThatCannotBeReadRefusesTheRunAndNothingIsWritten) {
  static const struct {
    std::string history;
    std::string refusal;
  } cases[] = {
      {HEADER + "2026-12-18,1,TW,ANN,1,1,5\n2026-12-32,1,TW,ANN,1,1,5\n",
       "Error in ZORVHIST.CSV line 3: the date is not a day written YYYY-MM-DD"},
      {HEADER + "2026-12-18,1,TW,ANN,1,1\n",
       "Error in ZORVHIST.CSV line 2: 6 fields where there must be 7"},
      {HEADER + "2026-12-18,101,TW,ANN,1,1,5\n",
       "Error in ZORVHIST.CSV line 2: the door is not a place from 1 to 100"},
      {HEADER + "2026-12-18,1,TW,ANN,1,-1,5\n",
       "Error in ZORVHIST.CSV line 2: the visits are not a whole number from 0"},
      {"2026-12-18,1,TW,ANN,1,1,5\n",
       "Error in ZORVHIST.CSV line 1: not the header line "
       "date,door,door_name,caller,entries,visits,minutes"},
  };
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00");
  for (const auto& c : cases) {
    bbs.Write(HISTORY, c.history);
    auto before = bbs.Files();
    RunResult run = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
    EXPECT_EQ(run.Status, 1) << c.refusal;
    // The words after the line number, as the console has them.
    const std::string line = c.refusal.substr(std::string("Error in ZORVHIST.CSV ").size());
    EXPECT_EQ(run.Err, "ZORVAND: cannot read the history ZORVHIST.CSV at " + bbs.HostPath(HISTORY) +
                           ": " + line + "\n")
        << c.refusal;
    EXPECT_EQ(run.Out, Console({"Processing ZORVAND.CFG", "Processing 4 Doors",
                                "Processing Zorvand User File", c.refusal}));
    EXPECT_EQ(bbs.Files(), before) << c.refusal;
  }
}

TEST_F(HistoryRunsTest, WithoutTheKeywordTheHistoryIsLeftAlone) {
  std::string options = OPTIONS;
  options.erase(options.find("HISTORY YES\r\n"), 13);
  bbs.Write("ZORVAND/ZORVAND.CFG", options);
  bbs.Write(HISTORY, "not read, not written");
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00");
  RunResult run = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out.find("history"), std::string::npos);
  EXPECT_EQ(bbs.Read(HISTORY), "not read, not written");

  // And a first run with it on starts a history where there was none.
  bbs.Remove(HISTORY);
  bbs.Write("ZORVAND/ZORVAND.CFG", OPTIONS);
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00");
  bbs.Remove(HISTORY);
  EXPECT_EQ(RunZorvand(bbs, "ZORVAND", {}, RUN_TIME).Status, 0);
  EXPECT_EQ(bbs.Read(HISTORY), HEADER +
                                   "2026-12-18,1,TRADE WARS 2002,DAVE O'BRIEN,1,2,34\n"
                                   "2026-12-18,2,LEGEND OF THE RED DRAGON,DAVE O'BRIEN,1,1,33\n"
                                   "2026-12-19,2,LEGEND OF THE RED DRAGON,BOB MARTIN,1,1,4\n"
                                   "2026-12-19,4,USURPER,J\xC3\xBCRGEN M\xC3\xBCLLER,1,1,240\n"
                                   "2026-12-20,1,TRADE WARS 2002,BOB MARTIN,1,1,0\n");
}

// A caller's name holds the control bytes it chose (escape sequences, a
// bell, a tab, a DEL, a NUL): ZORVIST.DAT keeps them, but the history holds
// each as a space, so that showing the file runs nothing a caller chose. A
// line that an earlier version wrote with the raw name is the same caller,
// and the new visit is added into it.
TEST_F(HistoryRunsTest, ControlBytesOfANameAreSpacesInTheHistory) {
  const std::string raw = std::string("Dave\x1B[2J\x1B[31mO'Brien\x07\t\x7F\0X", 25);
  const std::string rawUpper = std::string("DAVE\x1B[2J\x1B[31MO'BRIEN\x07\t\x7F\0X", 25);
  const std::string shown = "DAVE [2J [31MO'BRIEN    X";
  bbs.Write("RA/RA.LOG", "> 18 Dec 21:02:10 EL01 " + raw +
                             " on-line at 28800 baud\r\n"
                             "> 18 Dec 21:04:41 EL01 Exec door TW2002 (node 1)\r\n"
                             "> 18 Dec 21:30:05 EL01 User off-line\r\n");
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00").Status, 0);
  // What an earlier version wrote for the same caller and day.
  bbs.Write(HISTORY, HEADER + "2026-12-18,1,TRADE WARS 2002," + rawUpper + ",2,2,30\n" +
                         "2026-12-18,2,LEGEND OF THE RED DRAGON,\x1B]0;OWNED\x07,1,1,5\n");
  RunResult run = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::string history = bbs.Read(HISTORY);
  EXPECT_EQ(history, HEADER + "2026-12-18,1,TRADE WARS 2002," + shown +
                         ",3,3,55\n"
                         "2026-12-18,2,LEGEND OF THE RED DRAGON, ]0;OWNED ,1,1,5\n");
  auto control = std::find_if(history.begin(), history.end(), [](char c) {
    return c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
  });
  EXPECT_EQ(control, history.end()) << "a control byte at " << control - history.begin();
  EXPECT_NE(bbs.Read("ZORVAND/ZORVIST.DAT").find(rawUpper + "\r\n1\r\n"), std::string::npos)
      << "ZORVIST.DAT keeps the name as the log has it";

  // The next run meets the same name and adds into the same line.
  bbs.Write("RA/RA.LOG", bbs.Read("RA/RA.LOG") + "> 20 Dec 06:10:00 EL01 " + raw +
                             " on-line at 28800 baud\r\n"
                             "> 20 Dec 06:11:00 EL01 Exec door TW2002 (node 1)\r\n"
                             "> 20 Dec 06:21:00 EL01 User off-line\r\n");
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 07:00:00").Status, 0);
  EXPECT_EQ(bbs.Read(HISTORY), HEADER + "2026-12-18,1,TRADE WARS 2002," + shown +
                                   ",3,3,55\n"
                                   "2026-12-18,2,LEGEND OF THE RED DRAGON, ]0;OWNED ,1,1,5\n"
                                   "2026-12-20,1,TRADE WARS 2002," +
                                   shown + ",1,1,10\n");
}

// An editor may leave an empty line at the end of the file, or between its
// lines: each is passed over, and the run writes the file without them.
TEST_F(HistoryRunsTest, EmptyLinesArePassedOver) {
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00").Status, 0);
  const std::string withEmptyLines[] = {
      OLD_HISTORY + "\n",
      OLD_HISTORY + "\r\n\r\n",
      HEADER + "\n" + OLD_HISTORY.substr(HEADER.size()),
  };
  auto start = bbs.Files();
  for (const std::string& history : withEmptyLines) {
    bbs.Restore(start);
    bbs.Write(HISTORY, history);
    RunResult run = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(bbs.Read(HISTORY), NEW_HISTORY);
  }
}

}  // namespace
}  // namespace zorvand::testing
