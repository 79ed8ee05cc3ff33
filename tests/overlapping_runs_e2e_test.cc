// Runs started while another run works in the same directory: each waits
// for the one in progress and then runs as if started after it, so that no
// door entry is counted twice; after ten minutes a waiting run gives up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

const std::string WAITING =
    StatusLine("Another ZORVAND run is in progress in this directory: waiting for it to end");

// The lock that a run in progress holds on its directory, taken by the
// test itself.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path)
      : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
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

// A run of the binary that stops at its first change of the disk, having
// taken its lock, as a run that hangs would, and goes on once continued.
class StoppedRun {
 public:
  explicit StoppedRun(const ScratchBbs& bbs) : marker_(bbs.Drive() / "stopped.pid") {
    run_ = std::thread([this, &bbs] {
      result_ = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00",
                           {"LD_PRELOAD=" + std::string(ZORVAND_FAULT_SHIM), "ZORVAND_FAULT_AT=1",
                            "ZORVAND_FAULT_STOP=" + marker_.string()});
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ <= 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::string text = ReadMarker();
      if (text.ends_with('\n')) pid_ = std::stoi(text);
    }
    EXPECT_GT(pid_, 0) << "the run did not stop";
    std::filesystem::remove(marker_);
  }
  ~StoppedRun() { Continue(); }

  RunResult Continue() {
    if (pid_ > 0) kill(pid_, SIGCONT);
    pid_ = 0;
    if (run_.joinable()) run_.join();
    return result_;
  }

 private:
  std::string ReadMarker() const {
    std::string text;
    int fd = open(marker_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[32];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) text.assign(buffer, static_cast<std::size_t>(got));
    close(fd);
    return text;
  }

  std::filesystem::path marker_;
  std::thread run_;
  RunResult result_;
  pid_t pid_ = 0;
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
  std::string RunDirectory() const { return (bbs.Drive() / "ZORVAND").string(); }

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
    HeldLock lock(RunDirectory());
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
  HeldLock lock(RunDirectory());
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
    HeldLock lock(RunDirectory());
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

// An editor saves the option file as a new file (a copy written beside it
// and renamed over it) while a run holds the lock: the lock is the run
// directory's, which no save replaces, so a second run still waits, and
// under a fast clock gives up after ten minutes having changed nothing.
TEST_F(OverlappingRunsTest, AnOptionFileSavedAsANewFileLeavesTheLockHeld) {
  StoppedRun first(bbs);
  bbs.Write("ZORVAND/ZORVAND.BAK", bbs.Read("ZORVAND/ZORVAND.CFG"));
  std::filesystem::rename(bbs.Drive() / "ZORVAND/ZORVAND.BAK", OptionFile());
  auto before = bbs.Files();
  RunResult second = RunZorvand(bbs, "ZORVAND", {}, "@2026-12-20 08:00:00 x1000");
  EXPECT_EQ(second.Out, Banner() + StatusLine("Processing ZORVAND.CFG") + WAITING +
                            StatusLine("The run in progress did not end within 10 minutes: "
                                       "nothing was done, try again later"));
  EXPECT_EQ(second.Status, 1);
  ExpectFiles(before, "the second run");
  RunResult ended = first.Continue();
  EXPECT_EQ(ended.Status, 0) << ended.Err;
  EXPECT_EQ(ended.Err, "");
}

}  // namespace
}  // namespace zorvand::testing
