// The progress lines of a normal run as cron, a pipe or a file receives
// them, one per log: the count of lines instead of the marks, unless
// ZORVAND_PROGRESS asks for the marks; every other console byte as on a
// terminal.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

// The console of a normal run of the sample BBS, whose two nodes each have a
// log, with the progress line of each (after the BulletPrefix and "Reading
// Log ").
std::string SampleRun(const std::string& firstNode, const std::string& secondNode) {
  return Console(
      {"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
       "Processing Remote Access System Log", "Log format is Opus Style",
       "Reading Log " + firstNode, "Processing Node Log:(C:\\RA\\NODE2\\RA.LOG)",
       "Reading Log " + secondNode, "Updating Zorvand data file", "Sorting Doors (In Memory)",
       "Sorting Users (In Memory)", "Updating Zorvand User File",
       "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
       "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
       "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
       "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)", "Zorvand Completed Successfully!"});
}

// The first node's log has 356 lines, the second's 367; the 197 and the 199
// that start with ">" are the ones dated, all newer than a fresh store.
const std::string FIRST_COUNTS[] = {"356 lines, 197 newer than the last run",
                                    "367 lines, 199 newer than the last run"};
const std::string SECOND_COUNTS[] = {"356 lines, 0 newer than the last run",
                                     "367 lines, 0 newer than the last run"};

// The progress rows of a console, one per log.
std::vector<std::string> ProgressRows(const std::string& console) {
  std::vector<std::string> rows;
  const std::string start = "Reading Log ";
  for (std::size_t at = console.find(start); at != std::string::npos;
       at = console.find(start, at)) {
    at += start.size();
    rows.push_back(console.substr(at, console.find('\n', at) - at));
  }
  return rows;
}

class ProgressFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
    initialised = bbs.Files();
  }

  ScratchBbs bbs;
  std::map<std::string, std::string> initialised;
};

TEST_F(ProgressFormTest, CountOffATerminalMarksOnRequest) {
  // The marks as a terminal gets them, for the comparison below.
  RunResult marks = RunZorvand(bbs, "ZORVAND", {});
  ASSERT_EQ(marks.Status, 0);
  auto afterMarks = bbs.Files();
  std::vector<std::string> rows = ProgressRows(marks.Out);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(marks.Out, SampleRun(rows[0], rows[1]));
  ASSERT_NE(rows[0].find("\b \b"), std::string::npos);

  static const struct {
    const char* name;
    const char* setting;  // the ZORVAND_PROGRESS entry, or the name alone to unset it
    bool marks;
  } cases[] = {
      {"unset", "ZORVAND_PROGRESS", false},
      {"count", "ZORVAND_PROGRESS=count", false},
      {"marks", "ZORVAND_PROGRESS=marks", true},
      {"empty, ignored", "ZORVAND_PROGRESS=", false},
      {"upper case, ignored", "ZORVAND_PROGRESS=MARKS", false},
      {"another word, ignored", "ZORVAND_PROGRESS=dots", false},
  };
  for (const auto& c : cases) {
    bbs.Restore(initialised);
    RunResult first = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00", {c.setting});
    EXPECT_EQ(first.Out,
              c.marks ? SampleRun(rows[0], rows[1]) : SampleRun(FIRST_COUNTS[0], FIRST_COUNTS[1]))
        << c.name;
    EXPECT_EQ(first.Err, "") << c.name;
    EXPECT_EQ(first.Status, 0) << c.name;
    // The statistics and the bulletins do not depend on the form.
    EXPECT_EQ(bbs.Files(), afterMarks) << c.name;
    if (c.marks) continue;
    RunResult second = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 09:00:00", {c.setting});
    EXPECT_EQ(second.Out, SampleRun(SECOND_COUNTS[0], SECOND_COUNTS[1]))
        << c.name << ", second run";
  }
}

}  // namespace
}  // namespace zorvand::testing
