// Normal runs of the binary over logs of both styles on the sample BBS: the
// door and user totals grow from run to run by exactly the entries newer
// than the run before, and the console shows the style and one progress
// mark per line read.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

// Checks the door file, the user file and the console after successive runs over one growing log.
// Each test works on its own scratch copy of the sample BBS: it sets the log format if it needs
// another, runs /I to create the statistics files, then makes normal runs at fixed times. The runs
// of a test are linked only by the files on disk, so their order matters: each takes the totals
// and the last run's time from what the one before it left.
constexpr std::size_t LOG_FORMAT_OFFSET = 1547;

// Reads in binary so that the line ends reach the log unchanged. A fixture that cannot be opened
// gives an empty string, which shows up only when the console is compared.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(Fixture("log/" + name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Fits only runs that read a single log: a second one would add its own "Processing Node Log"
// line, and a format that reads nothing has no "Reading Log" line. `marks` must match to the
// character, since the console is compared as a whole.
std::string NormalRun(const std::string& style, const std::string& marks) {
  return Console({"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
                  "Processing Remote Access System Log", "Log format is " + style + " Style",
                  "Reading Log " + marks, "Updating Zorvand data file", "Sorting Doors (In Memory)",
                  "Sorting Users (In Memory)", "Updating Zorvand User File",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
                  "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)",
                  "Zorvand Completed Successfully!"});
}

class LogRunsTest : public ::testing::Test {
 protected:
  // The fixtures are the log of one node.
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    // Has to follow the copy, because the sample it brings in is set up for two nodes.
    KeepOneNode(bbs);
  }

  // Replaces one byte and writes the whole file back, so the other settings stay as they were.
  // CONFIG.RA must be longer than the offset, as the index is not range-checked. Call it before
  // the runs that are to use the format.
  void SetLogFormat(std::uint8_t format) {
    std::string config = bbs.Read("RA/CONFIG.RA");
    config[LOG_FORMAT_OFFSET] = static_cast<char>(format);
    bbs.Write("RA/CONFIG.RA", config);
  }

  ScratchBbs bbs;
};

// Read on 1 January, the December lines of the log are last year's: the
// lines of the first run are not counted again. Fiona McKay's OS shell line
// holds none of the sample's keys ("door BJACK" and the like): it is no entry.
TEST_F(LogRunsTest, OpusStyleAcrossTheNewYear) {
  std::string firstDay = ReadFixture("opus-30dec.log");
  bbs.Write("RA/RA.LOG", firstDay);
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-30 05:00:00");

  RunResult first = RunZorvand(bbs, "ZORVAND", {}, "2026-12-31 06:00:00");
  EXPECT_EQ(first.Out, NormalRun("Opus", "...." + std::string(17, 'o')));
  EXPECT_EQ(first.Err, "");
  EXPECT_EQ(first.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261231055959261231", 1, {3, 1, 0, 0, 0, 0}, "261231"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"),
            UserFile("261231", {{"DAVE O'BRIEN", 3, "261231"}, {"FIONA MCKAY", 1, "261231"}}));

  bbs.Write("RA/RA.LOG", firstDay + ReadFixture("opus-31dec.log"));
  RunResult second = RunZorvand(bbs, "ZORVAND", {}, "2027-01-01 06:00:00");
  EXPECT_EQ(second.Out, NormalRun("Opus", std::string(24, '.') + std::string(9, 'o')));
  EXPECT_EQ(second.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("270101055959261231", 2, {3, 2, 1, 0, 1, 0}, "261231"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), UserFile("261231", {{"DAVE O'BRIEN", 4, "261231"},
                                                                 {"HANK SCORPIO", 2, "270101"},
                                                                 {"FIONA MCKAY", 1, "261231"}}));
}

// Entries before the first date header are never dated; a header of 25
// characters is not read, so the calls after it keep the date before it.
TEST_F(LogRunsTest, FrontDoorStyleWithDateHeaders) {
  SetLogFormat(1);
  std::string firstDay = ReadFixture("frontdoor-28dec.log");
  bbs.Write("RA/RA.LOG", firstDay);
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-28 05:00:00");

  RunResult first = RunZorvand(bbs, "ZORVAND", {}, "2026-12-29 06:00:00");
  EXPECT_EQ(first.Out, NormalRun("Frontdoor", "......" + std::string(11, 'o')));
  EXPECT_EQ(first.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261229055959261229", 1, {1, 1, 0, 1, 1, 0}, "261229"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"),
            UserFile("261229", {{"FIONA MCKAY", 2, "261229"}, {"BOB MARTIN", 2, "261229"}}));

  bbs.Write("RA/RA.LOG", firstDay + ReadFixture("frontdoor-29dec.log"));
  RunResult second = RunZorvand(bbs, "ZORVAND", {}, "2026-12-30 06:00:00");
  EXPECT_EQ(second.Out, NormalRun("Frontdoor", std::string(22, '.') + std::string(10, 'o') + ".."));
  EXPECT_EQ(second.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261230055959261229", 2, {2, 2, 1, 1, 1, 0}, "261229"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), UserFile("261229", {{"CAROL DUNN", 3, "261230"},
                                                                 {"FIONA MCKAY", 2, "261229"},
                                                                 {"BOB MARTIN", 2, "261229"}}));
}

TEST_F(LogRunsTest, UnknownLogFormatReadsNothing) {
  SetLogFormat(2);
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-19 23:00:00");
  RunResult run = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00");
  EXPECT_EQ(run.Out,
            Console({"Processing ZORVAND.CFG", "Processing 6 Doors", "Processing Zorvand User File",
                     "Processing Remote Access System Log", "Log format is Frontdoor Style"}) +
                "\n" + StatusLine("Updating Zorvand data file") +
                StatusLine("Sorting Doors (In Memory)") + StatusLine("Sorting Users (In Memory)") +
                StatusLine("Updating Zorvand User File") +
                StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)") +
                StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)") +
                StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)") +
                StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)") +
                StatusLine("Zorvand Completed Successfully!"));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261220075959261220", 1, {0, 0, 0, 0, 0, 0}, "261220"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), UserFile("261220", {}));
}

}  // namespace
}  // namespace zorvand::testing
