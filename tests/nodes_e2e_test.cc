// Normal runs of the binary on a BBS with two lines, each node with a log of
// its own: every log is read as a node of its own, so a door entry goes to
// the caller on line in its own node's log, the statistics add up over the
// nodes, a missing log refuses the run before anything is written, and the
// command line can name the logs instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

constexpr std::size_t LOG_FORMAT_OFFSET = 1547;
const std::string NODE1_LOG = "RA/RA.LOG";
const std::string NODE2_LOG = "RA/NODE2/RA.LOG";

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The console of a complete run whose scan writes these StatusLines after
// the style's: the progress lines and the node logs' announcements.
std::string NormalRun(const std::string& style, const std::vector<std::string>& scan) {
  std::string console =
      Console({"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
               "Processing Remote Access System Log", "Log format is " + style + " Style"});
  for (const std::string& line : scan) console += StatusLine(line);
  for (const char* line :
       {"Updating Zorvand data file", "Sorting Doors (In Memory)", "Sorting Users (In Memory)",
        "Updating Zorvand User File", "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
        "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
        "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
        "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)", "Zorvand Completed Successfully!"}) {
    console += StatusLine(line);
  }
  return console;
}

// The sample BBS: node 1 logs to C:\RA\RA.LOG, node 2 to C:\RA\NODE2\RA.LOG.
class NodeRunsTest : public ::testing::Test {
 protected:
  void SetUp() override { bbs.CopyTree(SampleBbs()); }

  void SetLogFormat(std::uint8_t format) {
    std::string config = bbs.Read("RA/CONFIG.RA");
    config[LOG_FORMAT_OFFSET] = static_cast<char>(format);
    bbs.Write("RA/CONFIG.RA", config);
  }

  ScratchBbs bbs;
};

// Carol Dunn on node 1 and Hank Scorpio on node 2 come on line, enter doors
// and leave at the same minutes: each door goes to its own node's caller.
TEST_F(NodeRunsTest, CallsAtTheSameMinutesOnBothNodes) {
  static const struct {
    const char* style;
    std::uint8_t logFormat;
    std::vector<std::string> node1;
    std::vector<std::string> node2;
    const char* node1Marks;
    const char* node2Marks;
  } cases[] = {
      {"Opus",
       0,
       {"", "+ 14 Dec 06:30:00 RA   Begin, v2.02 (node 1)",
        "> 14 Dec 08:05:30 EL01 Carol Dunn on-line at 28800 BPS",
        ": 14 Dec 08:05:41 EL01 Calling from Ogdenville",
        "> 14 Dec 08:06:10 EL01 Exec door TW2002 (node 1)",
        "+ 14 Dec 08:31:02 EL01 Carol Dunn back on-line",
        "> 14 Dec 08:32:10 EL01 Exec door LORD (node 1)",
        "+ 14 Dec 08:40:02 EL01 Carol Dunn back on-line", "> 14 Dec 08:40:55 EL01 User off-line"},
       {"", "+ 14 Dec 06:30:04 RA   Begin, v2.02 (node 2)",
        "> 14 Dec 08:05:30 EL02 Hank Scorpio on-line at 14400 baud",
        ": 14 Dec 08:05:44 EL02 Calling from Cypress Creek",
        "> 14 Dec 08:06:10 EL02 OS shell : C:\\COMMAND.COM /C \\RA\\DOORS\\BRE.BAT",
        "+ 14 Dec 08:31:02 EL02 Hank Scorpio back on-line",
        "> 14 Dec 08:31:02 EL02 Logging Hank Scorpio back on-line",
        "> 14 Dec 08:32:10 EL02 Executing door usurper",
        "+ 14 Dec 08:36:40 EL02 Hank Scorpio back on-line",
        "> 14 Dec 08:37:15 EL02 Exec door BRE (node 2)",
        "+ 14 Dec 08:40:02 EL02 Hank Scorpio back on-line", "> 14 Dec 08:40:55 EL02 User off-line"},
       "....oooooo",
       "ooooooooooooo"},
      {"Frontdoor",
       1,
       {"", "----------  Mon 14 Dec 26, RA 2.02 line #1",
        "> 08:05:30  Carol Dunn on-line at 28800 BPS", "> 08:06:10  Exec door TW2002 (node 1)",
        "+ 08:31:02  Carol Dunn back on-line", "> 08:32:10  Exec door LORD (node 1)",
        "> 08:40:55  User off-line"},
       {"", "----------  Mon 14 Dec 26, RA 2.02 line #2",
        "> 08:05:30  Hank Scorpio on-line at 14400 baud", "> 08:06:10  Exec door BRE (node 2)",
        "+ 08:31:02  Hank Scorpio back on-line", "> 08:32:10  Exec door USURPER (node 2)",
        "+ 08:36:40  Hank Scorpio back on-line", "> 08:37:15  Exec door BRE (node 2)",
        "> 08:40:55  User off-line"},
       "....oooo",
       "oooooooooo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    bbs.CopyTree(SampleBbs());
    SetLogFormat(c.logFormat);
    bbs.Write(NODE1_LOG, Lines(c.node1));
    bbs.Write(NODE2_LOG, Lines(c.node2));
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-14 05:00:00").Status, 0);

    RunResult run = RunZorvand(bbs, "ZORVAND", {}, "2026-12-15 06:00:00");
    EXPECT_EQ(run.Out, NormalRun(c.style, {std::string("Reading Log ") + c.node1Marks,
                                           "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)",
                                           std::string("Reading Log ") + c.node2Marks}));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
              SampleDoorFile("261215055959261215", 1, {1, 1, 1, 1, 0, 0}, "261215"));
    EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"),
              UserFile("261215", {{"CAROL DUNN", 2, "261215"}, {"HANK SCORPIO", 2, "261215"}}));
  }
}

// Two nightly runs in the FrontDoor style, where "User off-line" is too
// short to be read and the last caller of a log stays on line to its end.
// The second run credits only what both logs gained since the first; node
// 2's call that began before the first run has its later door credited to
// nobody, never to node 1's last caller.
TEST_F(NodeRunsTest, TwoNightlyRunsOverGrowingLogs) {
  SetLogFormat(1);
  const std::string node1Day1 =
      Lines({"", "----------  Mon 14 Dec 26, RA 2.02 line #1",
             "> 09:10:00  Fiona McKay on-line at 2400 baud", "> 09:12:30  Exec door LORD (node 1)",
             "> 09:40:00  User off-line"});
  const std::string node2Day1 =
      Lines({"", "----------  Mon 14 Dec 26, RA 2.02 line #2",
             "> 09:10:00  Bob Martin on-line at 14400 baud", "> 09:12:30  Exec door GWAR (node 2)",
             "> 09:40:00  User off-line", "> 11:50:00  Erik Lindqvist on-line at 28800 BPS"});
  bbs.Write(NODE1_LOG, node1Day1);
  bbs.Write(NODE2_LOG, node2Day1);
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-14 05:00:00").Status, 0);
  RunResult first = RunZorvand(bbs, "ZORVAND", {}, "2026-12-14 12:00:00");
  EXPECT_EQ(first.Out, NormalRun("Frontdoor", {"Reading Log ....oo",
                                               "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)",
                                               "Reading Log ooooooo"}));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261214115959261214", 1, {0, 1, 0, 0, 1, 0}, "261214"));

  bbs.Write(NODE1_LOG, node1Day1 + Lines({"> 13:00:00  Carol Dunn on-line at 28800 BPS",
                                          "> 13:02:00  Exec door TW2002 (node 1)",
                                          "> 13:30:00  User off-line"}));
  bbs.Write(
      NODE2_LOG,
      node2Day1 +
          Lines({"> 12:10:00  Exec door BJACK (node 2)", "+ 12:30:00  Erik Lindqvist back on-line",
                 "> 12:40:00  User off-line", "> 14:00:00  Bob Martin on-line at 14400 baud",
                 "> 14:05:00  Exec door LORD (node 2)", "> 14:30:00  User off-line"}));
  RunResult second = RunZorvand(bbs, "ZORVAND", {}, "2026-12-15 06:00:00");
  EXPECT_EQ(second.Out, NormalRun("Frontdoor", {"Reading Log .......oo",
                                                "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)",
                                                "Reading Log oooo....ooooo"}));
  EXPECT_EQ(second.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261215055959261214", 2, {1, 2, 0, 0, 1, 0}, "261214"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), UserFile("261214", {{"BOB MARTIN", 2, "261214"},
                                                                 {"FIONA MCKAY", 1, "261214"},
                                                                 {"CAROL DUNN", 1, "261215"}}));
}

// Off a terminal each log has its count instead of its marks: the sample's
// two logs of 356 and 367 lines, whose 197 and 199 entry lines are all newer
// than a fresh store, and none of them the next time.
TEST_F(NodeRunsTest, TheCountOfEachLog) {
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  static const struct {
    const char* when;
    const char* node1;
    const char* node2;
  } runs[] = {
      {"2026-12-20 08:00:00", "356 lines, 197 newer than the last run",
       "367 lines, 199 newer than the last run"},
      {"2026-12-20 09:00:00", "356 lines, 0 newer than the last run",
       "367 lines, 0 newer than the last run"},
  };
  for (const auto& run : runs) {
    RunResult result = RunZorvand(bbs, "ZORVAND", {}, run.when, {"ZORVAND_PROGRESS=count"});
    EXPECT_EQ(result.Out, NormalRun("Opus", {std::string("Reading Log ") + run.node1,
                                             "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)",
                                             std::string("Reading Log ") + run.node2}))
        << run.when;
    EXPECT_EQ(result.Status, 0) << run.when;
  }
}

// The logs are checked after both statistics files, in the order they are
// read; the first that cannot be opened is named and nothing is written.
TEST_F(NodeRunsTest, AMissingLogRefusesTheRun) {
  static const struct {
    const char* name;
    std::vector<std::string> nodeLogs;  // the option file's NODELOG lines
    std::vector<std::string> missing;
    std::vector<std::string> arguments;
    const char* refusal;
    const char* why;  // standard error, the host path of the file left out
    const char* host;
  } cases[] = {
      {"node 2's log",
       {"C:\\RA\\NODE2\\RA.LOG"},
       {NODE2_LOG},
       {},
       "Error Opening C:\\RA\\NODE2\\RA.LOG",
       "cannot find the log C:\\RA\\NODE2\\RA.LOG at ",
       "RA/NODE2/RA.LOG"},
      {"a statistics file first",
       {"C:\\RA\\NODE2\\RA.LOG"},
       {NODE2_LOG, "ZORVAND/ZORVIST.DAT"},
       {},
       "Error Opening ZORVIST.DAT. Run ZORVAND /I",
       "cannot find the user statistics ZORVIST.DAT at ",
       "ZORVAND/ZORVIST.DAT"},
      {"the first log before node 2's",
       {"C:\\RA\\NODE2\\RA.LOG"},
       {NODE1_LOG, NODE2_LOG},
       {},
       "Error Opening C:\\RA\\RA.LOG",
       "cannot find the log C:\\RA\\RA.LOG at ",
       "RA/RA.LOG"},
      {"the third of three logs",
       {"C:\\RA\\NODE2\\RA.LOG", "C:\\RA\\NODE3\\RA.LOG"},
       {},
       {},
       "Error Opening C:\\RA\\NODE3\\RA.LOG",
       "cannot find the log C:\\RA\\NODE3\\RA.LOG at ",
       "RA/NODE3/RA.LOG"},
      {"one named on the command line, as typed",
       {},
       {},
       {"C:\\RA\\RA.LOG", "c:\\ra\\node2\\missing.log"},
       "Error Opening c:\\ra\\node2\\missing.log",
       "cannot find the log c:\\ra\\node2\\missing.log at ",
       "RA/NODE2/missing.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
    KeepOneNode(bbs);
    std::string options = bbs.Read("ZORVAND/ZORVAND.CFG");
    for (const std::string& log : c.nodeLogs) options += "NODELOG " + log + "\r\n";
    bbs.Write("ZORVAND/ZORVAND.CFG", options);
    for (const std::string& file : c.missing) bbs.Remove(file);
    auto before = bbs.Files();

    RunResult run = RunZorvand(bbs, "ZORVAND", c.arguments);
    EXPECT_EQ(run.Out, Console({"Processing ZORVAND.CFG", "Processing 6 Doors", c.refusal}));
    std::string advice =
        std::string(c.host).starts_with("ZORVAND/") ? " (the first time, zorvand /I makes it)" : "";
    EXPECT_EQ(run.Err, "ZORVAND: " + std::string(c.why) + bbs.HostPath(c.host) +
                           ": No such file or directory" + advice + "\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(bbs.Files(), before) << "a file was touched";
    bbs.Restore({});
  }
}

// The logs named on the command line are read instead of the configured
// ones, in their order, as typed; past the 33rd, arguments are ignored.
TEST_F(NodeRunsTest, TheCommandLineNamesTheLogs) {
  bbs.Write(NODE1_LOG, Lines({"> 14 Dec 08:05:30 EL01 Carol Dunn on-line at 28800 BPS",
                              "> 14 Dec 08:06:10 EL01 Exec door TW2002 (node 1)"}));
  bbs.Write(NODE2_LOG, Lines({"> 14 Dec 08:05:30 EL02 Hank Scorpio on-line at 14400 baud",
                              "> 14 Dec 08:06:10 EL02 Exec door BRE (node 2)"}));
  bbs.Write("RA/EMPTY.LOG", "");
  // Configured, but not read: the command line names the logs.
  bbs.Write("ZORVAND/ZORVAND.CFG",
            bbs.Read("ZORVAND/ZORVAND.CFG") + "NODELOG C:\\RA\\NODE3\\RA.LOG\r\n");
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-14 05:00:00").Status, 0);

  std::vector<std::string> arguments = {"c:\\ra\\node2\\ra.log", "C:\\RA\\RA.LOG"};
  std::vector<std::string> scan = {"Reading Log ..o", "Processing Node Log:(C:\\RA\\RA.LOG)",
                                   "Reading Log ooo"};
  for (int node = 3; node <= 33; ++node) {
    arguments.push_back("C:\\RA\\EMPTY.LOG");
    scan.push_back("Processing Node Log:(C:\\RA\\EMPTY.LOG)");
    scan.push_back("Reading Log o");
  }
  arguments.push_back("C:\\RA\\NO-SUCH.LOG");  // the 34th
  RunResult run = RunZorvand(bbs, "ZORVAND", arguments, "2026-12-15 06:00:00");
  EXPECT_EQ(run.Out, NormalRun("Opus", scan));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"),
            UserFile("261215", {{"HANK SCORPIO", 1, "261215"}, {"CAROL DUNN", 1, "261215"}}));
}

// SYSTEMPATH, LOGFILE and NODELOG may name host paths, which keep their
// letter case: the run over the sample BBS's files moved to mixed-case host
// folders writes exactly what the run over its DOS paths writes.
TEST_F(NodeRunsTest, AHostPathKeepsItsLetterCase) {
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-14 05:00:00").Status, 0);
  auto start = bbs.Files();
  RunResult dosRun = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00");
  ASSERT_EQ(dosRun.Status, 0) << dosRun.Out;
  auto dosFiles = bbs.Files();

  bbs.Restore(start);
  const std::string host = (bbs.Drive() / "Host Side").string();
  bbs.Write("Host Side/Ra/CONFIG.RA", bbs.Read("RA/CONFIG.RA"));
  bbs.Write("Host Side/Node1.Log", bbs.Read(NODE1_LOG));
  bbs.Write("Host Side/Node2/Ra.Log", bbs.Read(NODE2_LOG));
  std::string options = bbs.Read("ZORVAND/ZORVAND.CFG");
  auto replace = [&](const std::string& from, const std::string& to) {
    options.replace(options.find(from), from.size(), to);
  };
  replace("SYSTEMPATH C:\\RA", "SYSTEMPATH " + host + "/Ra  ");
  replace("LOGFILE C:\\RA\\RA.LOG", "logfile " + host + "/Node1.Log");
  replace("NODELOG C:\\RA\\NODE2\\RA.LOG", "NodeLog " + host + "/Node2/Ra.Log");
  bbs.Write("ZORVAND/ZORVAND.CFG", options);
  auto moved = bbs.Files();
  RunResult hostRun = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00");
  ASSERT_EQ(hostRun.Status, 0) << hostRun.Out;
  std::string console = dosRun.Out;
  console.replace(console.find("C:\\RA\\NODE2\\RA.LOG"), 18, host + "/Node2/Ra.Log");
  EXPECT_EQ(hostRun.Out, console);
  auto hostFiles = bbs.Files();
  for (const auto& [path, bytes] : dosFiles) {
    if (path.starts_with("ZORVAND/ZORVAND.CFG")) continue;
    EXPECT_EQ(hostFiles[path], bytes) << path;
  }
  for (const auto& [path, bytes] : moved) {
    if (!path.starts_with("Host Side/")) continue;
    EXPECT_EQ(hostFiles[path], bytes) << path << " is only read";
  }
}

}  // namespace
}  // namespace zorvand::testing
