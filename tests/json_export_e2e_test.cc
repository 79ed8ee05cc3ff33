// The JSON export of the sample BBS, "zorvand /J" and "--json", run by the
// built binary: the document read by Python's JSON parser and compared with
// the bulletins of the same statistics (json_export_check.py), no file
// changed, no log needed, and the refusals and I/O errors of a normal run on
// standard error with nothing on standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

namespace fs = std::filesystem;

const std::string JSON_TIME = "2026-12-22 12:00:00";  // two days after the last run

// Counting began on 18 December; the run of 20 December averages over three
// days, as the nightly screens test has it.
class JsonExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    if (WithHistory()) {
      bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "HISTORY YES\r\n");
    }
    std::string week = bbs.Read("RA/RA.LOG");
    bbs.Write("RA/RA.LOG", LogUntil(week, 17));
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-18 05:00:00").Status, 0);
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-18 06:00:00").Status, 0);
    // A caller whose name is not ASCII, in code page 437 as the BBS logs it.
    bbs.Write("RA/RA.LOG",
              week +
                  "> 20 Dec 07:02:10 RA   J\x81rgen M\x81ller on-line at 33600 baud\r\n"
                  "> 20 Dec 07:04:41 RA   Exec door LORD (node 1)\r\n"
                  "> 20 Dec 07:31:05 RA   User off-line\r\n");
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00").Status, 0);
  }

  // json_export_check.py over a document and the bulletins of the drive.
  std::string Check(const std::string& document) {
    bbs.Write("export.json", document);
    std::string command = "python3 '" ZORVAND_SOURCE_DIR "/tests/json_export_check.py' '" +
                          (bbs.Drive() / "export.json").string() + "' '" +
                          (bbs.Drive() / "RA" / "TXT").string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "popen failed";
    char buffer[4096];
    while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    int status = pclose(pipe);
    bbs.Remove("export.json");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return output.empty() ? "json_export_check.py failed" : output;
  }

  virtual bool WithHistory() const { return false; }

  ScratchBbs bbs;
};

class JsonExportHistoryTest : public JsonExportTest {
 protected:
  bool WithHistory() const override { return true; }
};

TEST_F(JsonExportTest, TheDocumentHoldsTheBulletinsFigures) {
  std::map<std::string, std::string> before = bbs.Files();
  RunResult result = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(Check(result.Out), "");
  EXPECT_TRUE(
      result.Out.starts_with("{\n  \"schema\": 1,\n  \"program\": \"ZorVand 2.02\",\n"
                             "  \"system\": \"Harbour Lights BBS\",\n"
                             "  \"sysop\": \"Ann Walker\",\n"
                             "  \"lastRun\": \"2026-12-20T07:59:59\",\n"
                             "  \"statisticsSince\": \"2026-12-18\",\n"))
      << result.Out;
  EXPECT_NE(result.Out.find("\"name\": \"J\u00FCrgen M\u00FCller\""), std::string::npos)
      << "in UTF-8";
  // The sysop is left off the callers, as on the bulletin.
  EXPECT_EQ(result.Out.find("\"name\": \"Ann Walker\""), std::string::npos) << result.Out;
  EXPECT_EQ(bbs.Files(), before) << "the export changes no file";

  for (const char* other : {"--json", "/j"}) {
    RunResult again = RunZorvand(bbs, "ZORVAND", {other}, JSON_TIME);
    EXPECT_EQ(again.Status, 0) << other;
    EXPECT_EQ(again.Out, result.Out) << other;
  }

  // Every caller, not only as many as the users bulletin shows.
  bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "USERS 3\r\nDOORS 2\r\n");
  RunResult fewer = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  EXPECT_EQ(fewer.Out, result.Out) << "USERS and DOORS change only the bulletins";
  std::string callers = result.Out.substr(result.Out.find("\"callers\""));
  EXPECT_NE(callers.find("\"rank\": 4,"), std::string::npos) << "more than USERS 3";
}

TEST_F(JsonExportHistoryTest, TheWeekAndTheMonthAreTheHistoryBulletins) {
  RunResult result = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_NE(result.Out.find("  \"week\": {\n    \"from\": \"2026-12-14\",\n"
                            "    \"to\": \"2026-12-20\",\n"),
            std::string::npos)
      << result.Out;
  EXPECT_EQ(Check(result.Out), "");

  bbs.Write("ZORVAND/ZORVHIST.CSV", "date,door\n2026-12-20,1\n");
  RunResult refused = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Out, "");
  EXPECT_EQ(refused.Err, OnDrive(bbs,
                                 "ZORVAND: cannot read the history ZORVHIST.CSV at "
                                 "{C}/ZORVAND/ZORVHIST.CSV: line 1: not the header line "
                                 "date,door,door_name,caller,entries,visits,minutes\n"));
}

// Counts of an edited history as large as 64 bits hold are read as the
// history's largest count, 2^53 - 1, which every JSON reader holds exactly:
// no figure of the document is negative or rounded.
TEST_F(JsonExportHistoryTest, HugeCountsOfTheHistoryAreExactAndNeverNegative) {
  std::string history = bbs.Read("ZORVAND/ZORVHIST.CSV");
  bbs.Write("ZORVAND/ZORVHIST.CSV",
            history + "2026-12-20,4,USURPER,AN EDITOR,18446744073709551615,9223372036854775808," +
                "18446744073709551615\n");
  RunResult result = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  const std::string& document = result.Out;
  EXPECT_NE(document.find("\"name\": \"An Editor\",\n        \"entries\": 9007199254740991,\n"
                          "        \"visits\": 9007199254740991,\n"
                          "        \"minutes\": 9007199254740991,\n"),
            std::string::npos)
      << document;
  EXPECT_EQ(document.find(": -"), std::string::npos) << "a negative figure: " << document;
}

TEST_F(JsonExportTest, NoLogIsReadAndReadOnlyStatisticsWillDo) {
  bbs.Remove("RA/RA.LOG");
  fs::permissions(bbs.Drive() / "ZORVAND" / "ZORVAND.DAT", fs::perms::owner_write,
                  fs::perm_options::remove);
  RunResult result = RunZorvand(bbs, "ZORVAND", {"--json"}, JSON_TIME);
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(Check(result.Out), "");
}

// The export takes the lock of the run directory shared: it waits while a
// run holds it (and under a fast clock gives up after ten minutes, as a
// run does, with nothing on standard output), never for another reader,
// and a run waits for a reader.
TEST_F(JsonExportTest, AReaderWaitsForARunInProgressAndARunForAReader) {
  const std::string fastClock = "@2026-12-22 12:00:00 x1000";
  const std::string givingUp =
      "The run in progress did not end within 10 minutes: nothing was done, try again later";
  // The export's standard error: the wait, a warning, then the refusal.
  const std::string givingUpWhy = OnDrive(
      bbs,
      "ZORVAND: Another ZORVAND run is in progress in this directory: waiting for it to end\n"
      "ZORVAND: the run in progress in {C}/ZORVAND did not end within 10 minutes: nothing was "
      "done, try again later\n");
  RunResult alone = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  ASSERT_EQ(alone.Status, 0) << alone.Err;
  int directory = open((bbs.Drive() / "ZORVAND").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);

  ASSERT_EQ(flock(directory, LOCK_EX), 0);  // a run in progress
  RunResult given = RunZorvand(bbs, "ZORVAND", {"/J"}, fastClock);
  EXPECT_EQ(given.Status, 1);
  EXPECT_EQ(given.Out, "");
  EXPECT_EQ(given.Err, givingUpWhy);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    flock(directory, LOCK_UN);
  });
  RunResult waited = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  release.join();
  EXPECT_EQ(waited.Status, 0) << waited.Err;
  EXPECT_EQ(waited.Out, alone.Out);

  ASSERT_EQ(flock(directory, LOCK_SH), 0);  // another reader
  RunResult beside = RunZorvand(bbs, "ZORVAND", {"/J"}, fastClock);
  EXPECT_EQ(beside.Status, 0) << beside.Err;
  EXPECT_EQ(beside.Out, alone.Out);
  std::map<std::string, std::string> before = bbs.Files();
  RunResult run = RunZorvand(bbs, "ZORVAND", {}, fastClock);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, Console({"Processing ZORVAND.CFG",
                              "Another ZORVAND run is in progress in this directory: waiting for "
                              "it to end",
                              givingUp}));
  EXPECT_EQ(DifferingFiles(bbs.Files(), before), "");
  close(directory);
}

TEST_F(JsonExportTest, RefusalsAndErrorsOnStandardErrorOnly) {
  const std::map<std::string, std::string> sample = bbs.Files();
  const std::string doorFile = bbs.Read("ZORVAND/ZORVAND.DAT");
  const std::string userFile = bbs.Read("ZORVAND/ZORVIST.DAT");
  static const struct {
    const char* label;
    std::function<void(ScratchBbs&)> damage;
    int status;
    std::string error;  // the whole of standard error
  } cases[] = {
      {"no option file", [](ScratchBbs& b) { b.Remove("ZORVAND/ZORVAND.CFG"); }, 1,
       "ZORVAND: cannot find the option file ZORVAND.CFG at {C}/ZORVAND/ZORVAND.CFG: No such file "
       "or directory (zorvand runs in the directory that holds it)\n"},
      {"no doors", [](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.CFG", "SYSTEMPATH C:\\RA\r\n"); },
       1,
       "ZORVAND: the option file ZORVAND.CFG at {C}/ZORVAND/ZORVAND.CFG has no DOORLOG line: "
       "there is no door to count\n"},
      {"no CONFIG.RA", [](ScratchBbs& b) { b.Remove("RA/CONFIG.RA"); }, 1,
       "ZORVAND: cannot find the BBS configuration C:\\RA\\CONFIG.RA at {C}/RA/CONFIG.RA: No such "
       "file or directory\n"},
      {"no door statistics", [](ScratchBbs& b) { b.Remove("ZORVAND/ZORVAND.DAT"); }, 1,
       "ZORVAND: cannot find the door statistics ZORVAND.DAT at {C}/ZORVAND/ZORVAND.DAT: No such "
       "file or directory (the first time, zorvand /I makes it)\n"},
      {"no user statistics", [](ScratchBbs& b) { b.Remove("ZORVAND/ZORVIST.DAT"); }, 1,
       "ZORVAND: cannot find the user statistics ZORVIST.DAT at {C}/ZORVAND/ZORVIST.DAT: No such "
       "file or directory (the first time, zorvand /I makes it)\n"},
      {"short door statistics",
       [&](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.DAT", doorFile.substr(0, 4000)); }, 100,
       "ZORVAND: I/O error 100 (read past end of file) reading ZORVAND.DAT at "
       "{C}/ZORVAND/ZORVAND.DAT: the file ends before its record does\n"},
      {"a count that is not a number",
       [&](ScratchBbs& b) {
         std::string damaged = userFile;
         damaged[damaged.find("\r\n") + 2] = 'x';  // the first count
         b.Write("ZORVAND/ZORVIST.DAT", damaged);
       },
       106,
       "ZORVAND: I/O error 106 (invalid numeric format) reading ZORVIST.DAT at "
       "{C}/ZORVAND/ZORVIST.DAT: line 2 is not a number\n"},
  };
  for (const auto& c : cases) {
    bbs.Restore(sample);
    c.damage(bbs);
    std::map<std::string, std::string> damaged = bbs.Files();
    RunResult result = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
    EXPECT_EQ(result.Status, c.status) << c.label;
    EXPECT_EQ(result.Out, "") << c.label;
    EXPECT_EQ(result.Err, OnDrive(bbs, c.error)) << c.label;
    EXPECT_EQ(bbs.Files(), damaged) << c.label << ": nothing written";
  }
}

// Right after the initialisation the statistics hold no dates: the export
// says null for each, rather than a date no run has set, and the next run
// sets them all.
TEST_F(JsonExportTest, AfterTheInitialisationTheDatesAreNull) {
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-21 05:00:00").Status, 0);
  RunResult result = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  ASSERT_EQ(result.Status, 0) << result.Err;
  const std::string& document = result.Out;
  EXPECT_NE(document.find("  \"lastRun\": null,\n  \"statisticsSince\": null,\n"),
            std::string::npos)
      << document;
  std::size_t nullSince = 0;
  for (std::size_t at = 0; (at = document.find("\"since\": null,", at)) != std::string::npos;
       ++at) {
    ++nullSince;
  }
  EXPECT_EQ(nullSince, 6u) << "one for each door: " << document;
  EXPECT_EQ(document.find("\"since\": \""), std::string::npos) << document;
  EXPECT_EQ(document.find("2026-12-22"), std::string::npos) << "no date of today" << document;
  EXPECT_NE(document.find("\"entries\": 0,\n      \"since\": null,\n"
                          "      \"averagePerDay\": 0.00\n"),
            std::string::npos)
      << document;

  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-21 06:00:00").Status, 0);
  RunResult after = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
  EXPECT_EQ(after.Out.find("null"), std::string::npos) << after.Out;
  EXPECT_NE(after.Out.find("  \"statisticsSince\": \"2026-12-21\",\n"), std::string::npos);
  EXPECT_EQ(Check(after.Out), "");
}

}  // namespace
}  // namespace zorvand::testing
