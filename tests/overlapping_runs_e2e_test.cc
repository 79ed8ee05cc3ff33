// Runs started while another run works in the same directory: each waits
// for the one in progress and then runs as if started after it, so that no
// door entry is counted twice; after ten minutes a waiting run gives up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

const std::string WAITING =
    StatusLine("Another ZORVAND run is in progress in this directory: waiting for it to end");

// The lock that a run in progress holds, taken by the test itself.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0) << path;
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::string WithoutWaiting(std::string console) {
  std::size_t at = console.find(WAITING);
  if (at != std::string::npos) console.erase(at, WAITING.size());
  return console;
}

class OverlappingRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    // A log that takes a while to read, so that runs left to themselves
    // would overlap.
    std::string sample = bbs.Read("RA/RA.LOG");
    std::string log;
    for (int copy = 0; copy < 2000; ++copy) log += sample;
    bbs.Write("RA/RA.LOG", log);
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  }

  // Every file but the large log; a file that differs is named, not shown.
  void ExpectFiles(const std::map<std::string, std::string>& expected, const std::string& label) {
    auto now = bbs.Files();
    now.erase("RA/RA.LOG");
    for (const auto& [path, bytes] : expected) {
      if (path == "RA/RA.LOG") continue;
      EXPECT_TRUE(now.count(path) && now.at(path) == bytes) << label << ": " << path;
      now.erase(path);
    }
    for (const auto& [path, bytes] : now) ADD_FAILURE() << label << ": " << path << " is new";
  }

  std::string OptionFile() const { return (bbs.Drive() / "ZORVAND/ZORVAND.CFG").string(); }

  ScratchBbs bbs;
};

TEST_F(OverlappingRunsTest, TwoRunsAtOnceGiveTheStatisticsOfOneAfterTheOther) {
  auto start = bbs.Files();
  RunResult first = RunZorvand(bbs, "ZORVAND", {});
  RunResult second = RunZorvand(bbs, "ZORVAND", {});
  ASSERT_EQ(first.Status, 0);
  ASSERT_EQ(second.Status, 0);
  auto oneAfterTheOther = bbs.Files();
  ASSERT_NE(oneAfterTheOther.at("ZORVAND/ZORVAND.DAT"), start.at("ZORVAND/ZORVAND.DAT"));

  bbs.Restore(start);
  RunResult together[2];
  {
    // Both runs are started while the lock is held, and both find it taken;
    // once it is free they race for it.
    HeldLock lock(OptionFile());
    std::thread a([&] { together[0] = RunZorvand(bbs, "ZORVAND", {}); });
    std::thread b([&] { together[1] = RunZorvand(bbs, "ZORVAND", {}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lock.Release();
    a.join();
    b.join();
  }
  ExpectFiles(oneAfterTheOther, "two runs at once");
  for (const RunResult& run : together) {
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_NE(run.Out.find(WAITING), std::string::npos) << "the run did not wait";
  }
  // The same two runs: the first as a run alone, the second as a run after it.
  std::string consoles[2] = {WithoutWaiting(together[0].Out), WithoutWaiting(together[1].Out)};
  std::sort(std::begin(consoles), std::end(consoles));
  std::string alone[2] = {first.Out, second.Out};
  std::sort(std::begin(alone), std::end(alone));
  EXPECT_EQ(consoles[0], alone[0]);
  EXPECT_EQ(consoles[1], alone[1]);
}

TEST_F(OverlappingRunsTest, TheWaitingLineComesRightAfterTheOptionFile) {
  HeldLock lock(OptionFile());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    lock.Release();
  });
  RunResult run = RunZorvand(bbs, "ZORVAND", {"/I"});
  release.join();
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(run.Out.starts_with(Banner() + StatusLine("Processing ZORVAND.CFG") + WAITING +
                                  StatusLine("Processing 6 Doors")))
      << run.Out;
}

// Ten minutes of the clock pass in well under a second at a thousand times
// the real speed.
TEST_F(OverlappingRunsTest, AfterTenMinutesTheWaitingRunGivesUpAndChangesNothing) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"/I"}}) {
    auto before = bbs.Files();
    HeldLock lock(OptionFile());
    auto started = std::chrono::steady_clock::now();
    RunResult run = RunZorvand(bbs, "ZORVAND", arguments, "@2026-12-20 08:00:00 x1000");
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_EQ(run.Out, Banner() + StatusLine("Processing ZORVAND.CFG") + WAITING +
                           StatusLine("The run in progress did not end within 10 minutes: "
                                      "nothing was done, try again later"));
    EXPECT_EQ(run.Status, 1);
    ExpectFiles(before, arguments.empty() ? "a normal run" : "a /I run");
  }
}

}  // namespace
}  // namespace zorvand::testing
