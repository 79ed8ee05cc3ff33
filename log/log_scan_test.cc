#include "log/log_scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace zorvand::log {
namespace {

const std::string BULLET = " \xFE ";
const std::string LOG_PATH = "C:\\RA\\RA.LOG";

struct Scan {
  platform::FakePlatform os;
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();

  // Doors TW2002, LORD and BRE in slots 1 to 3, the placeholder in user
  // slot 1, the given log style and last-run stamp, and today 20 Dec 2026.
  Scan(std::uint8_t logFormat, const char* lastRunDate = "", const char* lastRunTime = "") {
    core::ResetRunState(*state);
    state->Settings.LogFile = LOG_PATH;
    state->Bbs.LogFormat = logFormat;
    state->Doors[1].LogKey = "TW2002";
    state->Doors[2].LogKey = "LORD";
    state->Doors[3].LogKey = "BRE";
    state->Users[1].Name = "DUMMY";
    state->LastRunDate = lastRunDate;
    state->LastRunTime = lastRunTime;
    os.Clock = {2026, 12, 20, 8, 0, 0};
  }

  void Run(const std::vector<std::string>& lines, const std::string& end = "") {
    os.AddFile(LOG_PATH, LogText(lines) + end);
    ScanLog(*state, os);
  }

  // The first log at LOG_PATH, each further one the log of node 2, 3 and so
  // on, at NodeLogPath.
  void RunNodes(const std::vector<std::vector<std::string>>& logs) {
    os.AddFile(LOG_PATH, LogText(logs[0]));
    for (std::size_t node = 2; node <= logs.size(); ++node) {
      state->Settings.NodeLogs.emplace_back(NodeLogPath(node));
      os.AddFile(NodeLogPath(node), LogText(logs[node - 1]));
    }
    ScanLog(*state, os);
  }

  static std::string NodeLogPath(std::size_t node) {
    return "C:\\RA\\NODE" + std::to_string(node) + "\\RA.LOG";
  }

  static std::string LogText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // "TW2002 LORD BRE" uses, then each user after the placeholder.
  std::string Uses() const {
    std::string text = std::to_string(state->Doors[1].Uses) + " " +
                       std::to_string(state->Doors[2].Uses) + " " +
                       std::to_string(state->Doors[3].Uses) + " |";
    for (int slot = 2; slot <= core::MAX_USERS && !state->Users[slot].Name.Empty(); ++slot) {
      text += (slot == 2 ? " " : ", ") + std::string(state->Users[slot].Name.View()) + " " +
              std::to_string(state->Users[slot].Uses);
    }
    return text;
  }
};

std::string Announcement(const std::string& style) {
  return BULLET + "Processing Remote Access System Log\n" + BULLET + "Log format is " + style +
         " Style\n";
}

TEST(LogScanTest, EmptyLog) {
  for (std::uint8_t format : {0, 1}) {
    Scan scan(format);
    scan.Run({});
    EXPECT_EQ(scan.os.Terminal.Output,
              Announcement(format == 0 ? "Opus" : "Frontdoor") + BULLET + "Reading Log .\n")
        << int(format);
    EXPECT_EQ(scan.Uses(), "0 0 0 |") << int(format);
  }
}

TEST(LogScanTest, UnknownLogFormatReadsNoLine) {
  for (std::uint8_t format : {2, 255}) {
    Scan scan(format);
    scan.Run({"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
              "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)"});
    EXPECT_EQ(scan.os.Terminal.Output, Announcement("Frontdoor") + "\n") << int(format);
    EXPECT_EQ(scan.Uses(), "0 0 0 |") << int(format);
    EXPECT_EQ(scan.os.Opened, std::vector<std::string>{LOG_PATH}) << int(format);
  }
}

TEST(LogScanTest, MissingLogIsAnIoError) {
  Scan scan(0);
  EXPECT_THROW(ScanLog(*scan.state, scan.os), platform::IoError);
}

// The mark written for a line is the one the lines before it left: "." until
// a dated line is newer than the last run, "o" after it, "." again after an
// older one. Skipped and rejected lines leave it.
TEST(LogScanTest, MarksFollowTheDatedLines) {
  Scan scan(0, "261214", "080000");
  scan.Run({
      "short line",
      "> 14 Dec 07:59:59 RA   Exec door TW2002 (node 1)",
      "> 14 Dec 08:00:01 RA   Exec door TW2002 (node 1)",
      "",
      "+ 14 Dec 07:00:00 RA   Ann Walker back on-line",
      "> 13 Dec 23:00:00 RA   Exec door TW2002 (node 1)",
      "> 14 Dec 08:10:00 RA   User off-line",
  });
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Opus") + BULLET + "Reading Log ....ooo.\n");
  EXPECT_EQ(scan.state->ProgressMark, 'o');
}

TEST(LogScanTest, FirstMarkIsTheOneLeftBefore) {
  Scan scan(0);
  scan.state->ProgressMark = 'o';
  scan.Run({"short line"});
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Opus") + BULLET + "Reading Log oo\n");
}

TEST(LogScanTest, ProgressOverOneHundredThirtyLines) {
  Scan scan(0);
  std::vector<std::string> lines(130, "+ 14 Dec 07:00:00 RA   Read 12 messages in area 3");
  scan.Run(lines);
  std::string row = std::string(62, '.');
  for (int i = 0; i < 62; ++i) row += "\b \b";
  row += std::string(8, '.');
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Opus") + BULLET + "Reading Log " + row + "\n");
}

// Off a terminal the line carries the count instead of the marks: every
// line read, short and empty ones included, and the lines dated newer than
// the last run. The mark still moves on for the next log.
TEST(LogScanTest, CountFormInsteadOfMarks) {
  const std::string older = "+ 14 Dec 07:00:00 RA   Read 12 messages in area 3";
  const std::string newer = "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)";
  auto repeat = [](const std::string& line, int times) {
    return std::vector<std::string>(times, line);
  };
  static const struct {
    const char* name;
    int older, newer, shortLines;
    const char* count;
    char markAfter;
  } cases[] = {
      {"an empty log", 0, 0, 0, "0 lines, 0 newer than the last run", '.'},
      {"only short lines", 0, 0, 3, "3 lines, 0 newer than the last run", '.'},
      {"old and new lines", 2, 3, 2, "7 lines, 3 newer than the last run", 'o'},
      // More lines than the scan gathers before it passes on its steps.
      {"thousands of lines", 3000, 2100, 1, "5101 lines, 2100 newer than the last run", 'o'},
  };
  for (const auto& c : cases) {
    Scan scan(0, "261214", "080000");
    scan.os.Terminal.ProgressMarks = false;
    std::vector<std::string> lines = repeat(older, c.older);
    for (const std::string& line : repeat(newer, c.newer)) lines.push_back(line);
    for (const std::string& line : repeat("", c.shortLines)) lines.push_back(line);
    scan.Run(lines);
    EXPECT_EQ(scan.os.Terminal.Output,
              Announcement("Opus") + BULLET + "Reading Log " + c.count + "\n")
        << c.name;
    EXPECT_EQ(scan.state->ProgressMark, c.markAfter) << c.name;
  }
}

TEST(LogScanTest, CountFormOfAFrontDoorLog) {
  Scan scan(1, "910114", "080000");
  scan.os.Terminal.ProgressMarks = false;
  scan.Run({
      "----------  Mon 14 Jan 91, RA 2.02 line #1",
      "> 08:05:30  Ann Walker on-line at 2400 baud",
      "> 08:06:10  Exec door TW2002",
      "> 08:15:10  Exec door LORD",
      "",
      "> 08:40:55  User off-line",
  });
  // The header dates the day at its start, older than the last run; "User
  // off-line" is too short in this style to be dated.
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Frontdoor") + BULLET +
                                         "Reading Log 6 lines, 3 newer than the last run\n");
  EXPECT_EQ(scan.Uses(), "1 1 0 | ANN WALKER 2");
}

// A line dated after the run's moment is left for the next run: for this
// run it is a line that is not newer (its mark ".", out of the count, no
// credit), and the run after it, whose last run is that moment, credits it
// once. A call whose on-line line one run credits gives the door lines it
// leaves for later to nobody.
TEST(LogScanTest, LinesAfterTheMomentAreLeftForTheNextRun) {
  static const struct {
    std::uint8_t logFormat;
    const char* style;
    std::vector<std::string> lines;
    const char* marks[2];
    const char* counts[2];
  } cases[] = {
      {0,
       "Opus",
       {"> 20 Dec 07:50:00 RA   Ann Walker on-line at 2400 baud",
        "> 20 Dec 07:59:59 RA   Exec door TW2002 (node 1)",
        "> 20 Dec 08:00:00 RA   Exec door LORD (node 1)", "> 20 Dec 08:00:05 RA   User off-line",
        "> 20 Dec 08:00:10 RA   Bob Martin on-line at 2400 baud",
        "> 20 Dec 08:00:20 RA   Exec door BRE (node 1)",
        "> 20 Dec 08:40:00 RA   Exec door TW2002 (node 1)"},
       {"..oo....", "....oooo"},
       {"7 lines, 2 newer than the last run", "7 lines, 4 newer than the last run"}},
      {1,
       "Frontdoor",
       {"----------  Sun 20 Dec 26, RA 2.02 line #1", "> 07:50:00  Ann Walker on-line at 2400 baud",
        "> 07:59:59  Exec door TW2002", "> 08:00:00  Exec door LORD",
        "> 08:00:10  Bob Martin on-line at 2400 baud", "> 08:00:20  Exec door BRE (node 1)",
        "> 08:40:00  Exec door TW2002"},
       {"...oo...", ".....ooo"},
       {"7 lines, 2 newer than the last run", "7 lines, 3 newer than the last run"}},
  };
  // The run at 08:00:00 after one at 07:00:00, then the run at 08:30:00.
  const char* const lastRuns[2] = {"070000", "075959"};
  const char* const moments[2] = {"075959", "082959"};
  const char* const uses[2] = {"1 0 0 | ANN WALKER 1", "0 0 1 | BOB MARTIN 1"};
  for (const auto& c : cases) {
    for (int run = 0; run < 2; ++run) {
      for (bool marks : {true, false}) {
        Scan scan(c.logFormat, "261220", lastRuns[run]);
        scan.state->MomentDate = "261220";
        scan.state->MomentTime = moments[run];
        scan.os.Terminal.ProgressMarks = marks;
        scan.Run(c.lines);
        const std::string which = std::string(c.style) + ", run " + std::to_string(run + 1);
        EXPECT_EQ(scan.os.Terminal.Output, Announcement(c.style) + BULLET + "Reading Log " +
                                               (marks ? c.marks[run] : c.counts[run]) + "\n")
            << which;
        EXPECT_EQ(scan.Uses(), uses[run]) << which;
      }
    }
  }
}

// An unknown style reads no line, and its progress line stays empty in
// either form.
TEST(LogScanTest, UnknownLogFormatHasAnEmptyCountLine) {
  Scan scan(7);
  scan.os.Terminal.ProgressMarks = false;
  scan.Run({"> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)"});
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Frontdoor") + "\n");
}

TEST(LogScanTest, OpusLogAttributesOnlyNewerLines) {
  static const struct {
    const char* name;
    const char* lastRunDate;
    const char* lastRunTime;
    const char* uses;
  } cases[] = {
      {"first run after initialisation", "", "", "2 1 1 | DAVE O'BRIEN 2, FIONA MCKAY 2"},
      {"last run in the first call", "261214", "080000", "1 1 1 | FIONA MCKAY 2, DAVE O'BRIEN 1"},
      {"last run at the first on-line line", "261214", "073824",
       "1 1 1 | FIONA MCKAY 2, DAVE O'BRIEN 1"},
      {"one second before it", "261214", "073823", "2 1 1 | DAVE O'BRIEN 2, FIONA MCKAY 2"},
      {"last run after the log", "261220", "000000", "0 0 0 |"},
  };
  for (const auto& c : cases) {
    Scan scan(0, c.lastRunDate, c.lastRunTime);
    scan.Run({
        "+ 14 Dec 06:38:56 RA   Begin, v2.02 (node 1)",
        "> 14 Dec 07:38:24 EL01 Dave O'Brien on-line using telnet (203.0.113.186)",
        ": 14 Dec 07:38:34 EL01 Calling from North Haverbrook",
        "> 14 Dec 08:06:10 EL01 Exec door TW2002 (node 1)",
        "+ 14 Dec 08:18:29 EL01 Dave O'Brien back on-line",
        "> 14 Dec 08:22:39 EL01 Exec door TW2002 (node 1)",
        "> 14 Dec 08:41:08 EL01 User off-line",
        "> 14 Dec 09:02:00 EL01 Fiona McKay on-line using telnet (203.0.113.86)",
        "> 14 Dec 09:10:05 EL01 Executing door lord",
        "> 14 Dec 09:40:24 EL01 Executing door bre",
        "> 14 Dec 10:01:23 EL01 User off-line",
        "> 15 Dec 11:39:02 RA   Dave O'Brien on-line at 2400 baud",
        "> 15 Dec 11:49:01 RA   Exec door TW2002 (node 1)",
        "> 15 Dec 12:06:12 RA   User off-line",
    });
    EXPECT_EQ(scan.Uses(), c.uses) << c.name;
  }
}

// Read on 2 January, the December lines belong to the year before.
TEST(LogScanTest, OpusLogAcrossTheNewYear) {
  Scan scan(0, "261231", "120000");
  scan.os.Clock = {2027, 1, 2, 6, 0, 0};
  scan.Run({
      "> 30 Dec 20:00:00 RA   Hank Scorpio on-line at 2400 baud",
      "> 30 Dec 20:05:00 RA   Exec door LORD (node 1)",
      "> 30 Dec 20:30:00 RA   User off-line",
      "> 31 Dec 23:50:00 RA   Carol Dunn on-line at 28800 BPS",
      "> 31 Dec 23:55:00 RA   Exec door BRE (node 1)",
      "> 01 Jan 00:05:00 RA   Exec door TW2002 (node 1)",
      "> 01 Jan 00:30:00 RA   User off-line",
  });
  EXPECT_EQ(scan.Uses(), "1 0 1 | CAROL DUNN 2");
}

TEST(LogScanTest, LinesOfTwentyFiveCharactersAreSkipped) {
  const std::string onLine = "> 14 Dec 07:38:24 RA   Ann Walker on-line at 2400 baud";
  static const struct {
    const char* name;
    const char* line;
    const char* uses;
  } cases[] = {
      {"25 characters", "> 14 Dec 08:06:10 RA LORD", "0 0 0 |"},
      {"25 characters between spaces", "   > 14 Dec 08:06:10 RA LORD   ", "0 0 0 |"},
      {"26 characters", "> 14 Dec 08:06:10 RA  LORD", "0 1 0 | ANN WALKER 1"},
  };
  for (const auto& c : cases) {
    Scan scan(0);
    scan.Run({onLine, c.line});
    EXPECT_EQ(scan.Uses(), c.uses) << c.name;
  }
}

TEST(LogScanTest, LongLineIsReadAsItsFirst255Characters) {
  Scan scan(0);
  std::string line = "> 14 Dec 08:06:10 RA   Exec door";
  line += std::string(249 - line.size(), ' ') + "TW2002";  // ends at column 255
  line += " BRE";
  line += std::string(300 - line.size(), '.');
  scan.Run({"> 14 Dec 07:38:24 RA   Ann Walker on-line at 2400 baud", line});
  EXPECT_EQ(scan.Uses(), "1 0 0 | ANN WALKER 1");
}

// A Ctrl-Z ends a log only where nothing but Ctrl-Z, CR and LF follows it.
// Elsewhere the scan reads the log as it reads its twin, the same log with
// a space for a Ctrl-Z inside a line and nothing for one that opens a line:
// the same credits, the same marks, the same count of lines. A caller's
// name holds a space for it.
TEST(LogScanTest, ACtrlZEndsTheLogOnlyAtItsEnd) {
  for (std::uint8_t format : {0, 1}) {
    auto line = [format](const char* time, const std::string& text) {
      return (format == 0 ? "> 14 Dec " + std::string(time) + " RA   "
                          : "> " + std::string(time) + "  ") +
             text + "\r\n";
    };
    const std::string header = format == 0 ? "" : "----------  Mon 14 Dec 26, RA 2.02 line #1\r\n";
    const std::string ann = header + line("08:05:30", "Ann Walker on-line at 2400 baud");
    const std::string tw = line("08:06:10", "Exec door TW2002 (node 1)");
    const std::string lord = line("08:07:10", "Exec door LORD (node 1)");
    const struct {
      const char* name;
      std::string log;
      std::string twin;
      const char* uses;
    } cases[] = {
        {"closing the log", ann + tw + "\x1A", ann + tw, "1 0 0 | ANN WALKER 1"},
        {"closing the log before line ends", ann + tw + "\x1A\x1A\r\n\r\n\x1A", ann + tw,
         "1 0 0 | ANN WALKER 1"},
        {"closing the last line", ann + tw.substr(0, tw.size() - 2) + "\x1A\r\n", ann + tw,
         "1 0 0 | ANN WALKER 1"},
        {"a DOS tool's end, then lines appended", ann + tw + "\x1A" + lord, ann + tw + lord,
         "1 1 0 | ANN WALKER 2"},
        {"inside a message line", ann + line("08:05:50", "Message: see you\x1A\x0B") + lord,
         ann + line("08:05:50", "Message: see you \x0B") + lord, "0 1 0 | ANN WALKER 1"},
        {"in a caller's name",
         header + line("08:05:30", "Hal\x1AJordan on-line at 2400 baud") + lord,
         header + line("08:05:30", "Hal Jordan on-line at 2400 baud") + lord,
         "0 1 0 | HAL JORDAN 1"},
    };
    for (const auto& c : cases) {
      const std::string which = std::string(c.name) + (format == 0 ? ", Opus" : ", FrontDoor");
      for (bool marks : {true, false}) {
        Scan scan(format);
        Scan twin(format);
        scan.os.Terminal.ProgressMarks = twin.os.Terminal.ProgressMarks = marks;
        scan.Run({}, c.log);
        twin.Run({}, c.twin);
        EXPECT_EQ(scan.Uses(), c.uses) << which;
        EXPECT_EQ(twin.Uses(), c.uses) << which << ", twin";
        EXPECT_EQ(scan.os.Terminal.Output, twin.os.Terminal.Output) << which;
      }
    }
  }
}

TEST(LogScanTest, FrontDoorLog) {
  static const struct {
    const char* name;
    const char* lastRunDate;
    const char* lastRunTime;
    const char* uses;
  } cases[] = {
      {"first run after initialisation", "", "", "2 1 1 | ANN WALKER 2, BOB MARTIN 2"},
      {"last run at the start of 15 January", "910115", "000000", "1 0 0 | BOB MARTIN 1"},
  };
  for (const auto& c : cases) {
    Scan scan(1, c.lastRunDate, c.lastRunTime);
    scan.Run({
        "> 07:00:00  Zed Before on-line at 2400 baud",
        "> 07:01:00  Exec door LORD",
        "",
        "----------  Mon 14 Jan 91, RA 2.02 line #1",
        "> 08:05:30  Ann Walker on-line at 2400 baud",
        "> 08:06:10  Exec door TW2002",
        "> 08:15:10  Exec door LORD",
        "> 08:40:55  User off-line",
        "----------  Tue 15 Jan 91",  // too short to be read: still 14 January
        "> 09:05:30  Bob Martin on-line at 14400 baud",
        "> 09:06:10  Exec door BRE (node 1)",
        "> 09:40:55  User off-line",
        "",
        "----------  Wed 16 Jan 91, RA 2.02 line #1",
        ">  9:05:30  Bob Martin on-line at 14400 baud",
        ">  9:06:10  Exec door TW2002 (node 1)",
        ">  9:40:55  User off-line",
    });
    EXPECT_EQ(scan.Uses(), c.uses) << c.name;
    // "User off-line" is 25 characters in this style: never read, so a call
    // ends only when the next caller comes on line.
    EXPECT_EQ(scan.state->CurrentCaller, "BOB MARTIN") << c.name;
  }
}

TEST(LogScanTest, FullUserTableIsReportedOnceAfterTheMarks) {
  Scan scan(0);
  for (int slot = 2; slot <= core::MAX_USERS; ++slot) {
    scan.state->Users[slot].Name = "CALLER " + std::to_string(slot);
  }
  scan.Run({
      "> 14 Dec 07:38:24 RA   Ann Walker on-line at 2400 baud",
      "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
      "> 14 Dec 08:41:08 RA   User off-line",
      "> 14 Dec 09:38:24 RA   Bob Martin on-line at 2400 baud",
      "> 14 Dec 09:40:10 RA   Exec door LORD (node 1)",
  });
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Opus") + BULLET + "Reading Log ..oooo\n" +
                                         BULLET + "User table full: new callers not counted\n");
  EXPECT_EQ(scan.state->Doors[1].Uses, 1);
  EXPECT_EQ(scan.state->Doors[2].Uses, 1);
}

// A door entry is credited to the caller on line in its own log: each log
// starts with nobody on line and, in the FrontDoor style, with no date, so
// that nothing of one node's call passes to the next log.
TEST(LogScanTest, EachLogIsANodeOfItsOwn) {
  static const struct {
    const char* name;
    std::uint8_t logFormat;
    const char* lastRunDate;
    const char* lastRunTime;
    std::vector<std::vector<std::string>> logs;
    const char* uses;
  } cases[] = {
      {"calls at the same minutes on both nodes",
       0,
       "",
       "",
       {{"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
         "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
         "> 14 Dec 08:40:55 RA   User off-line"},
        {"> 14 Dec 08:05:30 EL02 Bob Martin on-line at 14400 baud",
         "> 14 Dec 08:06:10 EL02 Exec door LORD (node 2)",
         "+ 14 Dec 08:20:00 EL02 Bob Martin back on-line",
         "> 14 Dec 08:21:10 EL02 Exec door TW2002 (node 2)",
         "> 14 Dec 08:40:55 EL02 User off-line"}},
       "2 1 0 | ANN WALKER 1, BOB MARTIN 2"},
      // Node 2's call began before the last run, so its on-line line is not
      // read: its door belongs to nobody, not to node 1's last caller.
      {"nobody on line at the start of a log",
       0,
       "261214",
       "080000",
       {{"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
         "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)"},
        {"> 14 Dec 07:55:00 EL02 Bob Martin on-line at 14400 baud",
         "> 14 Dec 08:01:10 EL02 Exec door LORD (node 2)", "> 14 Dec 08:30:00 EL02 User off-line"}},
       "1 0 0 | ANN WALKER 1"},
      {"one caller on two nodes, the user table shared",
       0,
       "",
       "",
       {{"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
         "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
         "> 14 Dec 08:40:55 RA   User off-line"},
        {},
        {"> 14 Dec 20:05:30 EL03 Ann Walker on-line at 2400 baud",
         "> 14 Dec 20:06:10 EL03 Exec door TW2002 (node 3)",
         "> 14 Dec 20:07:10 EL03 Exec door TW2002 (node 3)",
         "> 14 Dec 20:40:55 EL03 User off-line"}},
       "2 0 0 | ANN WALKER 2"},
      // The entries before node 2's first header have no date, so are not
      // read: neither its caller nor its door.
      {"no date carried into a FrontDoor-style log",
       1,
       "",
       "",
       {{"", "----------  Mon 14 Jan 91, RA 2.02 line #1",
         "> 23:05:30  Ann Walker on-line at 2400 baud", "> 23:06:10  Exec door TW2002"},
        {"> 00:05:30  Bob Martin on-line at 14400 baud", "> 00:06:10  Exec door LORD",
         "> 00:40:55  User off-line", "", "----------  Tue 15 Jan 91, RA 2.02 line #2",
         "> 09:05:30  Carol Dunn on-line at 2400 baud", "> 09:06:10  Exec door BRE (node 2)"}},
       "1 0 1 | ANN WALKER 1, CAROL DUNN 1"},
  };
  for (const auto& c : cases) {
    Scan scan(c.logFormat, c.lastRunDate, c.lastRunTime);
    scan.RunNodes(c.logs);
    EXPECT_EQ(scan.Uses(), c.uses) << c.name;
  }
}

// Every log after the first is announced before its progress line, and the
// mark goes on from where the log before left it.
TEST(LogScanTest, NodeLogsOnTheConsole) {
  Scan scan(0, "261214", "080000");
  scan.RunNodes({
      {"+ 14 Dec 06:38:56 RA   Begin, v2.02 (node 1)",
       "> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud"},
      {},
      {"> 14 Dec 07:30:00 EL03 Bob Martin on-line at 2400 baud",
       "> 14 Dec 07:45:00 EL03 User off-line",
       "> 14 Dec 09:05:30 EL03 Carol Dunn on-line at 2400 baud"},
  });
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Opus") + BULLET + "Reading Log ...\n" + BULLET +
                                         "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)\n" + BULLET +
                                         "Reading Log o\n" + BULLET +
                                         "Processing Node Log:(C:\\RA\\NODE3\\RA.LOG)\n" + BULLET +
                                         "Reading Log oo..\n");
  EXPECT_EQ(scan.os.Opened,
            (std::vector<std::string>{LOG_PATH, Scan::NodeLogPath(2), Scan::NodeLogPath(3)}));
  EXPECT_EQ(scan.state->ProgressMark, 'o');
}

TEST(LogScanTest, NodeLogsOfAnUnknownFormatAreOpenedButNotRead) {
  Scan scan(2);
  scan.RunNodes({{"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
                  "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)"},
                 {"> 14 Dec 08:05:30 EL02 Bob Martin on-line at 2400 baud",
                  "> 14 Dec 08:06:10 EL02 Exec door TW2002 (node 2)"}});
  EXPECT_EQ(scan.os.Terminal.Output, Announcement("Frontdoor") + "\n" + BULLET +
                                         "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)\n\n");
  EXPECT_EQ(scan.Uses(), "0 0 0 |");
  EXPECT_EQ(scan.os.Opened, (std::vector<std::string>{LOG_PATH, Scan::NodeLogPath(2)}));
}

// The table fills in node 1's log; the warning comes once, after the last
// log's progress line, whichever logs found it full.
TEST(LogScanTest, FullUserTableIsReportedOnceAfterTheLastLog) {
  Scan scan(0);
  for (int slot = 2; slot < core::MAX_USERS; ++slot) {
    scan.state->Users[slot].Name = "CALLER " + std::to_string(slot);
  }
  scan.RunNodes({
      {"> 14 Dec 07:38:24 RA   Ann Walker on-line at 2400 baud",
       "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)", "> 14 Dec 08:41:08 RA   User off-line",
       "> 14 Dec 09:38:24 RA   Bob Martin on-line at 2400 baud",
       "> 14 Dec 09:40:10 RA   Exec door LORD (node 1)"},
      {"> 14 Dec 09:38:24 EL02 Carol Dunn on-line at 2400 baud",
       "> 14 Dec 09:40:10 EL02 Exec door BRE (node 2)"},
      {"> 14 Dec 10:38:24 EL03 Ann Walker on-line at 2400 baud",
       "> 14 Dec 10:40:10 EL03 Exec door BRE (node 3)"},
  });
  EXPECT_EQ(scan.os.Terminal.Output,
            Announcement("Opus") + BULLET + "Reading Log ..oooo\n" + BULLET +
                "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)\n" + BULLET + "Reading Log ooo\n" +
                BULLET + "Processing Node Log:(C:\\RA\\NODE3\\RA.LOG)\n" + BULLET +
                "Reading Log ooo\n" + BULLET + "User table full: new callers not counted\n");
  EXPECT_EQ(scan.Uses().substr(0, 7), "1 1 2 |");
  EXPECT_EQ(scan.state->Users[core::MAX_USERS].Name, "ANN WALKER");
  EXPECT_EQ(scan.state->Users[core::MAX_USERS].Uses, 2);
}

// The run checks every log before the scan; one that cannot be opened
// after all ends it, the logs before it credited.
TEST(LogScanTest, MissingNodeLogIsAnIoError) {
  Scan scan(0);
  scan.os.AddFile(LOG_PATH, Scan::LogText({"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
                                           "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)"}));
  scan.state->Settings.NodeLogs = {Scan::NodeLogPath(2)};
  try {
    ScanLog(*scan.state, scan.os);
    ADD_FAILURE() << "no IoError";
  } catch (const platform::IoError& error) {
    EXPECT_EQ(error.Path(), Scan::NodeLogPath(2));
  }
  EXPECT_EQ(scan.Uses(), "1 0 0 | ANN WALKER 1");
}

// A log of WINDOWED_FROM bytes or more is read in windows by the
// platform's helpers, on threads of their own, and one byte shorter in
// turn; either way, with the same credits and console.
TEST(LogScanTest, ALogOfWindowedFromBytesIsReadInWindowsByTheHelpers) {
  const std::string call = Scan::LogText({"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
                                          "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
                                          "> 14 Dec 08:09:00 RA   User off-line"});
  std::string large;
  while (large.size() + call.size() <= WINDOWED_FROM) large += call;
  large += std::string(WINDOWED_FROM - large.size() - 2, 'x') + "\r\n";
  ASSERT_EQ(large.size(), WINDOWED_FROM);
  static const struct {
    const char* name;
    unsigned helpers;
    std::size_t size;
    bool inWindows;
  } cases[] = {
      {"no helpers", 0, WINDOWED_FROM, false},
      {"two helpers", 2, WINDOWED_FROM, true},
      {"two helpers, a byte short", 2, WINDOWED_FROM - 1, false},
  };
  std::string console;
  std::string uses;
  for (const auto& c : cases) {
    Scan scan(0, "261201", "000000");
    scan.os.Helpers = c.helpers;
    scan.os.AddFile(LOG_PATH, large.substr(0, c.size));
    scan.os.Terminal.ProgressMarks = false;
    ScanLog(*scan.state, scan.os);
    EXPECT_EQ(scan.os.ReadingThreads() > 1, c.inWindows) << c.name;
    if (console.empty()) {
      console = scan.os.Terminal.Output;
      uses = scan.Uses();
      EXPECT_NE(console.find("Reading Log 174763 lines, 174762 newer"), std::string::npos)
          << console;
    }
    EXPECT_EQ(scan.os.Terminal.Output, console) << c.name;
    EXPECT_EQ(scan.Uses(), uses) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::log
