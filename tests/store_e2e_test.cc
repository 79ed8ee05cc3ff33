// The statistics files across runs of the binary: "/I" creates them, normal
// runs on later days carry them on, each byte as the BBS's tools read it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

class StoreRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    bbs.Write("RA/EMPTY.LOG", "");
  }
  ScratchBbs bbs;
};

TEST_F(StoreRunsTest, InitialisationCreatesBothFilesByteForByte) {
  RunResult result = RunZorvand(bbs, "ZORVAND", {"/i"});
  EXPECT_EQ(result.Out, Console({"Processing ZORVAND.CFG", "Processing 6 Doors",
                                 "Running Zorvand Initialization", "Clearing ZORVAND.DAT",
                                 "Clearing ZORVIST.DAT", "Zorvand Initialization Completed",
                                 "Thank you for using ZORVAND! 2.02. FreeWare or No-Where!"}));
  EXPECT_EQ(result.Status, 0);
  std::string doors = bbs.Read("ZORVAND/ZORVAND.DAT");
  EXPECT_EQ(doors.size(), 8181u);
  EXPECT_EQ(doors, SampleDoorFile("", 0, {}, ""));
  // The fresh user file is one placeholder record of five lines: DUMMY, a count of 0 and three
  // blank lines. The first normal run fills the third line with its date.
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), "DUMMY\r\n0\r\n\r\n\r\n\r\n");

  // A second initialisation over files that have been in use gives the same bytes.
  RunZorvand(bbs, "ZORVAND", {"C:\\RA\\EMPTY.LOG"}, "2026-12-21 06:00:00");
  // The run before this one has changed the stamp and the run count, so the comparison shows that
  // /I resets files in use.
  RunZorvand(bbs, "ZORVAND", {"/I"});
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"), doors);
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), "DUMMY\r\n0\r\n\r\n\r\n\r\n");
}

TEST_F(StoreRunsTest, TwoNormalRunsCarryTheStatisticsOn) {
  // Initialising on the 19th and running first on the 20th shows where the start date comes from:
  // the first normal run sets it, not /I.
  RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-19 23:00:00");
  RunResult first = RunZorvand(bbs, "ZORVAND", {"C:\\RA\\EMPTY.LOG"}, "2026-12-20 06:15:30");
  EXPECT_EQ(first.Status, 0);
  EXPECT_EQ(first.Err, "");
  // The last-run stamp is the run's moment: the second before its clock.
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"), SampleDoorFile("261220061529261220", 1, {}, "261220"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), "DUMMY\r\n0\r\n261220\r\n\r\n\r\n");

  // The expected stamp 261221061459261220 reads as date 261221, time 06:14:59 and start date
  // 261220. Only the first two parts follow this run's clock.
  RunResult second = RunZorvand(bbs, "ZORVAND", {"C:\\RA\\EMPTY.LOG"}, "2026-12-21 06:15:00");
  EXPECT_EQ(second.Status, 0);
  // The start date and every door's Since stay; the stamp and the run count move on.
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"), SampleDoorFile("261221061459261220", 2, {}, "261220"));
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVIST.DAT"), "DUMMY\r\n0\r\n261220\r\n\r\n\r\n");
  // No working file may remain beside the statistics once a run has ended well.
  EXPECT_FALSE(bbs.Exists("ZORVAND/ZORVAND.DA$") || bbs.Exists("ZORVAND/ZORVIST.DA$") ||
               bbs.Exists("ZORVAND/ZORVAND.NEW"));
}

TEST_F(StoreRunsTest, DamagedStatisticsEndWithTheIoErrorReportAndChangeNothing) {
  RunZorvand(bbs, "ZORVAND", {"/I"});
  // The expected message is held in two halves because the host path between them lies in the
  // scratch directory and is known only at run time.
  static const struct {
    const char* name;
    const char* file;
    std::string content;
    const char* report;  // up to the host path
    const char* reason;
    int status;
  } cases[] = {
      {"door file shorter than its records", "ZORVAND/ZORVAND.DAT", std::string(8100, '\0'),
       "ZORVAND: I/O error 100 (read past end of file) reading ZORVAND.DAT at ",
       ": the file ends before its record does\n", 100},
      {"count that is not a number", "ZORVAND/ZORVIST.DAT", "DUMMY\r\nabc\r\n\r\n\r\n\r\n",
       "ZORVAND: I/O error 106 (invalid numeric format) reading ZORVIST.DAT at ",
       ": line 2 is not a number\n", 106},
  };
  for (const auto& c : cases) {
    bbs.Write(c.file, c.content);
    // The snapshot is taken after the damage, so the comparison shows that the damaged file too is
    // left as it was.
    auto before = bbs.Files();
    RunResult result = RunZorvand(bbs, "ZORVAND", {"C:\\RA\\EMPTY.LOG"});
    EXPECT_EQ(result.Err, c.report + bbs.HostPath(c.file) + c.reason) << c.name;
    EXPECT_EQ(result.Status, c.status) << c.name;
    EXPECT_EQ(bbs.Files(), before) << c.name;
    // Initialising again repairs the damage. Without it the door file of 8100 bytes, 81 short of
    // the full 8181, would still be there in the next case.
    RunZorvand(bbs, "ZORVAND", {"/I"});
  }
}

TEST_F(StoreRunsTest, AReadOnlyStatisticsFileIsRefused) {
  RunZorvand(bbs, "ZORVAND", {"/I"});
  for (const char* file : {"ZORVAND.DAT", "ZORVIST.DAT"}) {
    std::filesystem::path path = bbs.Drive() / "ZORVAND" / file;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    auto before = bbs.Files();
    RunResult result = RunZorvand(bbs, "ZORVAND", {"C:\\RA\\EMPTY.LOG"});
    EXPECT_EQ(result.Err, std::string("ZORVAND: I/O error 5 (access denied) opening ") + file +
                              " at " + path.string() + ": the file is read-only\n");
    EXPECT_EQ(result.Status, 5) << file;
    EXPECT_EQ(bbs.Files(), before) << file;
    // The write permission comes back before the next turn, so that each turn has exactly one
    // read-only file and the error can name only that one.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

}  // namespace
}  // namespace zorvand::testing
