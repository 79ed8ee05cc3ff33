// Every failure is heard on standard error: a refusal keeps its words on the
// console, as the run has always written them, and ends with one line on
// standard error that names the file, where it was looked for on the host
// and why, so that `zorvand >/dev/null` in cron still mails it. A quiet run
// (-q) writes nothing on standard output: its failures, and the warnings a
// run otherwise writes among its lines, go to standard error alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

// The refusals that the tests of their own steps leave to this one: the
// console as it was, its last line the refusal's words, and standard error
// that one line.
TEST(RefusalRunTest, EachRefusalEndsWithOneLineOnStandardError) {
  std::string tooMany;
  for (int caller = 0; caller <= 1000; ++caller) {
    tooMany += "CALLER " + std::to_string(caller) + "\r\n1\r\n261201\r\n\r\n\r\n";
  }
  static const struct {
    const char* name;
    std::function<void(ScratchBbs&)> damage;
    std::vector<std::string> console;
    const char* err;
  } cases[] = {
      {"no door",
       [](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.CFG", "SYSTEMPATH C:\\RA\r\n"); },
       {"Processing ZORVAND.CFG", "No Doors in configuration file"},
       "ZORVAND: the option file ZORVAND.CFG at {C}/ZORVAND/ZORVAND.CFG has no DOORLOG line: "
       "there is no door to count\n"},
      {"more callers than the user table holds",
       [&](ScratchBbs& b) { b.Write("ZORVAND/ZORVIST.DAT", tooMany); },
       {"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
        "ZORVIST.DAT holds more than 1000 users"},
       "ZORVAND: the user statistics ZORVIST.DAT at {C}/ZORVAND/ZORVIST.DAT hold more than 1000 "
       "callers, and no caller may be dropped: nothing was written\n"},
  };
  for (const auto& c : cases) {
    ScratchBbs bbs;
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
    c.damage(bbs);
    auto before = bbs.Files();
    RunResult result = RunZorvand(bbs, "ZORVAND", {});
    EXPECT_EQ(result.Status, 1) << c.name;
    std::string console = Banner();
    for (const std::string& line : c.console) console += StatusLine(line);
    EXPECT_EQ(result.Out, console) << c.name;
    EXPECT_EQ(result.Err, OnDrive(bbs, c.err)) << c.name;
    EXPECT_EQ(bbs.Files(), before) << c.name << ": a file was touched";
  }
}

// A run that waits in vain for another (under a clock a thousand times
// fast) says so among its lines, as it always has, and then on standard
// error, naming the directory.
TEST(RefusalRunTest, ARunThatWaitsInVainSaysSoOnStandardError) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  int directory = open((bbs.Drive() / "ZORVAND").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  ASSERT_EQ(flock(directory, LOCK_EX), 0);
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, "@2026-12-20 08:00:00 x1000");
  close(directory);
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Out,
            Console({"Processing ZORVAND.CFG",
                     "Another ZORVAND run is in progress in this directory: waiting for it to end",
                     "The run in progress did not end within 10 minutes: nothing was done, try "
                     "again later"}));
  EXPECT_EQ(result.Err, OnDrive(bbs,
                                "ZORVAND: the run in progress in {C}/ZORVAND did not end within "
                                "10 minutes: nothing was done, try again later\n"));
}

// A quiet run is the normal run, file for file and status for status, with
// nothing on standard output and, when nothing goes wrong, nothing on
// standard error either: cron mails nothing.
TEST(QuietRunTest, WritesWhatANormalRunWritesAndSaysNothing) {
  static const struct {
    std::vector<std::string> quiet;
    std::vector<std::string> normal;
  } cases[] = {
      {{"-q"}, {}},
      {{"--quiet"}, {}},
      {{"/q"}, {}},
      {{"-q", "C:\\RA\\NODE2\\RA.LOG"}, {"C:\\RA\\NODE2\\RA.LOG"}},
  };
  for (const auto& c : cases) {
    std::string label = c.quiet[0] + (c.quiet.size() > 1 ? " " + c.quiet[1] : "");
    ScratchBbs bbs;
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
    auto start = bbs.Files();
    RunResult normal = RunZorvand(bbs, "ZORVAND", c.normal);
    ASSERT_EQ(normal.Status, 0) << label << ": " << normal.Err;
    auto afterNormal = bbs.Files();
    bbs.Restore(start);
    RunResult quiet = RunZorvand(bbs, "ZORVAND", c.quiet);
    EXPECT_EQ(quiet.Status, 0) << label;
    EXPECT_EQ(quiet.Out, "") << label;
    EXPECT_EQ(quiet.Err, "") << label;
    EXPECT_EQ(DifferingFiles(bbs.Files(), afterNormal), "") << label;
  }
}

// What a quiet run tells, all of it on standard error: a refusal's line, an
// I/O error's report, and each warning that a run writes among its lines,
// as one line that starts "ZORVAND: ", with the normal run's exit status.
TEST(QuietRunTest, FailuresAndWarningsGoToStandardErrorAlone) {
  std::string fullTable;
  for (int caller = 1; caller <= 1000; ++caller) {
    fullTable += "CALLER " + std::to_string(caller) + "\r\n1\r\n261201\r\n\r\n\r\n";
  }
  static const struct {
    const char* name;
    std::function<void(ScratchBbs&)> damage;
    int status;
    const char* err;
  } cases[] = {
      {"a refusal", [](ScratchBbs& b) { b.Remove("ZORVAND/ZORVAND.DAT"); }, 1,
       "ZORVAND: cannot find the door statistics ZORVAND.DAT at {C}/ZORVAND/ZORVAND.DAT: No such "
       "file or directory (the first time, zorvand /I makes it)\n"},
      {"an I/O error", [](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.DAT", std::string(80, 'x')); },
       100,
       "ZORVAND: I/O error 100 (read past end of file) reading ZORVAND.DAT at "
       "{C}/ZORVAND/ZORVAND.DAT: the file ends before its record does\n"},
      {"a full user table", [&](ScratchBbs& b) { b.Write("ZORVAND/ZORVIST.DAT", fullTable); }, 0,
       "ZORVAND: User table full: new callers not counted\n"},
      {"a staged file set aside", [](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.NEW", "junk"); }, 0,
       "ZORVAND: ZORVAND.NEW is not a complete statistics update: renamed to ZORVAND.BAD, the "
       "statistics stay as they were\n"},
  };
  for (const auto& c : cases) {
    ScratchBbs bbs;
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
    c.damage(bbs);
    RunResult quiet = RunZorvand(bbs, "ZORVAND", {"-q"});
    EXPECT_EQ(quiet.Status, c.status) << c.name;
    EXPECT_EQ(quiet.Out, "") << c.name;
    EXPECT_EQ(quiet.Err, OnDrive(bbs, c.err)) << c.name;
  }
}

// The wait for a run in progress, and giving up on it, as a quiet run
// tells them.
TEST(QuietRunTest, TheWaitForAnotherRunIsAWarning) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  int directory = open((bbs.Drive() / "ZORVAND").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  ASSERT_EQ(flock(directory, LOCK_EX), 0);
  RunResult result = RunZorvand(bbs, "ZORVAND", {"-q"}, "@2026-12-20 08:00:00 x1000");
  close(directory);
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err, OnDrive(bbs,
                                "ZORVAND: Another ZORVAND run is in progress in this directory: "
                                "waiting for it to end\n"
                                "ZORVAND: the run in progress in {C}/ZORVAND did not end within "
                                "10 minutes: nothing was done, try again later\n"));
}

// Only log paths follow the quiet switch.
TEST(QuietRunTest, ASwitchAfterItIsAUsageError) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  auto before = bbs.Files();
  RunResult result = RunZorvand(bbs, "ZORVAND", {"-q", "/I"});
  EXPECT_EQ(result.Status, 64);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err,
            "ZORVAND: -q goes alone or before the logs to read, not before /I (zorvand --help "
            "lists the forms of the command line)\n");
  EXPECT_EQ(bbs.Files(), before);
}

// A normal run warns on standard error of the two things that make it
// count nothing, and of nothing else: its console is the one it has always
// written. Here CONFIG.RA names the FrontDoor style over the sample's
// Opus-style logs.
TEST(RunWarningTest, ALogDatedOnlyInTheOtherStyle) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  std::string config = bbs.Read("RA/CONFIG.RA");
  config[1547] = '\x01';  // LogFormat: FrontDoor
  bbs.Write("RA/CONFIG.RA", config);
  RunResult result =
      RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00", {"ZORVAND_PROGRESS=count"});
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(
      result.Out,
      Console({"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
               "Processing Remote Access System Log", "Log format is Frontdoor Style",
               "Reading Log 356 lines, 0 newer than the last run",
               "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)",
               "Reading Log 367 lines, 0 newer than the last run", "Updating Zorvand data file",
               "Sorting Doors (In Memory)", "Sorting Users (In Memory)",
               "Updating Zorvand User File", "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
               "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
               "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
               "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)",
               "Zorvand Completed Successfully!"}));
  EXPECT_EQ(result.Err,
            OnDrive(bbs,
                    "ZORVAND: no line of the log C:\\RA\\RA.LOG at {C}/RA/RA.LOG is dated in the "
                    "FrontDoor style that CONFIG.RA sets, but 197 are in the Opus style: this run "
                    "counts nothing of it; set the BBS's log style to Opus\n"
                    "ZORVAND: no line of the log C:\\RA\\NODE2\\RA.LOG at {C}/RA/NODE2/RA.LOG is "
                    "dated in the FrontDoor style that CONFIG.RA sets, but 199 are in the Opus "
                    "style: this run counts nothing of it; set the BBS's log style to Opus\n"));
}

// A DOORLOG without its DOORNAME, and the reverse, are warned of; any
// other line that the option file does not take as written is the
// check's, and a run says nothing of it.
TEST(RunWarningTest, ADoorsLinesWithoutEachOther) {
  ScratchBbs bbs;
  bbs.CopyTree(SampleBbs());
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  const std::string options = bbs.Read("ZORVAND/ZORVAND.CFG");
  bbs.Write("ZORVAND/ZORVAND.CFG", options + "DOORS 0\r\nHISTROY YES\r\n");
  RunResult unwarned = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00");
  EXPECT_EQ(unwarned.Status, 0);
  EXPECT_EQ(unwarned.Err, "");

  bbs.Write("ZORVAND/ZORVAND.CFG", options + "DOORLOG door NEWGAME\r\nDOORNAME Lost Door\r\n");
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-q"}}) {
    RunResult warned = RunZorvand(bbs, "ZORVAND", arguments, "2026-12-21 08:00:00");
    EXPECT_EQ(warned.Status, 0);
    EXPECT_EQ(warned.Err,
              "ZORVAND: ZORVAND.CFG line 23: DOORLOG DOOR NEWGAME has no DOORNAME before it, so "
              "door 7 is counted without a name: add a DOORNAME line before it\n"
              "ZORVAND: ZORVAND.CFG line 24: DOORNAME LOST DOOR has no DOORLOG after it, so it "
              "names no door: add its DOORLOG line, or remove it\n");
  }
  // /I counts nothing: it has nothing to warn of.
  EXPECT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Err, "");
}

}  // namespace
}  // namespace zorvand::testing
