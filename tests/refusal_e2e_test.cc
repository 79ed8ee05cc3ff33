// Every failure is heard on standard error: a refusal keeps its words on the
// console, as the run has always written them, and ends with one line on
// standard error that names the file, where it was looked for on the host
// and why, so that `zorvand >/dev/null` in cron still mails it.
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

}  // namespace
}  // namespace zorvand::testing
