// A console that fails under the run: standard output closed, on a full
// device, or a pipe whose reader went away. Whatever the run was doing, it
// ends with the I/O error report and status 101, never a crash; the
// statistics files are as they were or as a good run writes them, never
// half written; and the next run with a working console ends where a good
// run would have.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::string DOOR_FILE = "ZORVAND/ZORVAND.DAT";
const std::string USER_FILE = "ZORVAND/ZORVIST.DAT";
// The report, up to the host's reason for the output's failure.
const std::string REPORT = "ZORVAND: I/O error 101 (write failed) writing standard output: ";
// Copies of the sample week, some ten megabytes: its progress marks are many
// times the console's buffer, so the console fails during the scan.
constexpr int LARGE_LOG_COPIES = 600;

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  bool largeLog;
  const char* progress;  // ZORVAND_PROGRESS
};

// A normal run with the sample log and with a large one, the latter with its
// marks (failing during the scan) and with its count (failing at the end),
// an initialisation run, and a refusal.
const Case CASES[] = {
    {"normal run, sample log", {}, false, "marks"},
    {"normal run, large log with marks", {}, true, "marks"},
    {"normal run, large log with the count", {}, true, "count"},
    {"initialisation run", {"/I"}, false, "marks"},
    {"refusal", {"C:\\RA\\NO.LOG"}, false, "marks"},
};

const struct {
  const char* name;
  StandardOutput where;
  // A reader that goes away after the first bytes fails the run only when
  // there is more to write than the pipe holds.
  bool needsLargeOutput;
  const char* reason;  // the host's, in the report
} OUTPUTS[] = {
    {"closed", StandardOutput::Closed, false, "Bad file descriptor"},
    {"/dev/full", StandardOutput::FullDevice, false, "No space left on device"},
    {"pipe without reader", StandardOutput::PipeWithoutReader, false, "Broken pipe"},
    {"pipe closed after 100 bytes", StandardOutput::PipeClosedAfterStart, true, "Broken pipe"},
};

class ConsoleFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
    sampleLog = bbs.Read("RA/RA.LOG");
    initialised = bbs.Files();
  }

  RunResult Run(const Case& c, StandardOutput where) {
    return RunZorvandWithOutput(where, bbs, "ZORVAND", c.arguments, "2026-12-20 08:00:00",
                                {std::string("ZORVAND_PROGRESS=") + c.progress});
  }

  // Puts the drive as it is before the run of the case, just initialised.
  Files Before(const Case& c) {
    bbs.Restore(initialised);
    std::string log;
    for (int copy = 0; copy < (c.largeLog ? LARGE_LOG_COPIES : 1); ++copy) log += sampleLog;
    bbs.Write("RA/RA.LOG", log);
    return bbs.Files();
  }

  ScratchBbs bbs;
  std::string sampleLog;
  Files initialised;
};

TEST_F(ConsoleFailureTest, ReportedWithStatus101AndNothingHalfWritten) {
  for (const Case& c : CASES) {
    for (const auto& output : OUTPUTS) {
      bool largeOutput = c.largeLog && std::string(c.progress) == "marks";
      if (output.needsLargeOutput && !largeOutput) continue;
      std::string label = std::string(c.name) + ", standard output " + output.name;
      // What one good run leaves, and two: the failed run and the one after
      // it must end with one of them.
      Files before = Before(c);
      int goodStatus = Run(c, StandardOutput::Captured).Status;
      ASSERT_EQ(goodStatus, c.arguments.empty() || c.arguments[0] == "/I" ? 0 : 1) << label;
      Files after = bbs.Files();
      Run(c, StandardOutput::Captured);
      Files afterTwo = bbs.Files();

      bbs.Restore(before);
      RunResult failed = Run(c, output.where);
      EXPECT_EQ(failed.Status, 101) << label;
      // A refusal's own line comes first: its words could not be shown.
      std::string refused = goodStatus == 1
                                ? "ZORVAND: cannot find the log C:\\RA\\NO.LOG at " +
                                      bbs.HostPath("RA/NO.LOG") + ": No such file or directory\n"
                                : "";
      EXPECT_EQ(failed.Err, refused + REPORT + output.reason + "\n") << label;
      Files now = bbs.Files();
      bool asBefore = now == before;
      EXPECT_TRUE(asBefore || now == after) << label << ": the files are neither old nor new";
      // With a working console, the next run makes up for the failed one.
      Run(c, StandardOutput::Captured);
      EXPECT_EQ(bbs.Files(), asBefore ? after : afterTwo) << label << ": the run after it";
    }
  }
}

// Where the console fails decides how far the run got: a large log's marks
// fill the console's buffer during the scan, before the statistics change;
// a short console fails only at its final flush, when all is written.
TEST_F(ConsoleFailureTest, FailsWhereTheConsoleFirstGoesOut) {
  static const struct {
    int caseIndex;
    bool statisticsChanged;
  } expectations[] = {{0, true}, {1, false}, {2, true}};
  for (const auto& e : expectations) {
    const Case& c = CASES[e.caseIndex];
    Files before = Before(c);
    Run(c, StandardOutput::FullDevice);
    bool changed =
        bbs.Read(DOOR_FILE) != before.at(DOOR_FILE) || bbs.Read(USER_FILE) != before.at(USER_FILE);
    EXPECT_EQ(changed, e.statisticsChanged) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::testing
