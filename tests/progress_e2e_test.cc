// The progress line of a normal run as cron, a pipe or a file receives it:
// the count of lines instead of the marks, unless ZORVAND_PROGRESS asks for
// the marks; every other console byte as on a terminal.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

// The console of a normal run of the sample BBS with the given progress line
// (after the BulletPrefix and "Reading Log ").
std::string SampleRun(const std::string& progress) {
  return Console({"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
                  "Processing Remote Access System Log", "Log format is Opus Style",
                  "Reading Log " + progress, "Updating Zorvand data file",
                  "Sorting Doors (In Memory)", "Sorting Users (In Memory)",
                  "Updating Zorvand User File",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)",
                  "Zorvand Completed Successfully!"});
}

// The sample log has 356 lines; the 197 that start with ">" are the ones
// dated, all of them newer than a fresh store.
const std::string FIRST_COUNT = "356 lines, 197 newer than the last run";
const std::string SECOND_COUNT = "356 lines, 0 newer than the last run";

class ProgressFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    KeepOneNode(bbs);  // one log, one progress line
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
  std::size_t start = marks.Out.find("Reading Log ") + std::string("Reading Log ").size();
  std::string row = marks.Out.substr(start, marks.Out.find('\n', start) - start);
  ASSERT_EQ(marks.Out, SampleRun(row));
  ASSERT_NE(row.find("\b \b"), std::string::npos);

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
    EXPECT_EQ(first.Out, SampleRun(c.marks ? row : FIRST_COUNT)) << c.name;
    EXPECT_EQ(first.Err, "") << c.name;
    EXPECT_EQ(first.Status, 0) << c.name;
    // The statistics and the bulletins do not depend on the form.
    EXPECT_EQ(bbs.Files(), afterMarks) << c.name;
    if (c.marks) continue;
    RunResult second = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 09:00:00", {c.setting});
    EXPECT_EQ(second.Out, SampleRun(SECOND_COUNT)) << c.name << ", second run";
  }
}

}  // namespace
}  // namespace zorvand::testing
