// A daily run reads each log from where the last run stopped (ZORVLAST.DAT):
// it reads the day's lines and little more, and every file it writes but
// the state file, and its console in both forms, are byte for byte those
// of the same run reading its logs whole. A log rotated since, a state file
// damaged or planted, and /I each make the run read whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "core/state_file.h"
#include "tests/e2e_support.h"
#include "tests/generated_log.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

const std::string STATE_FILE = "ZORVAND/ZORVLAST.DAT";
const char* const CALLERS[] = {"Bob Martin", "Carol Dunn", "Dave O'Brien", "Fiona McKay"};

// The calls of the days from first to last on one node, in the style.
std::string Days(int logFormat, int node, sys_days first, sys_days last) {
  std::mt19937 random(static_cast<unsigned>(node * 7 + logFormat));
  std::string log;
  auto line = [&](sys_days day, int seconds, const std::string& text) {
    log += (logFormat == 0 ? OpusLogLine(day, seconds, text) : FrontDoorLogLine(seconds, text)) +
           "\r\n";
  };
  for (sys_days day = first; day <= last; day += days{1}) {
    for (int t = 3600 + static_cast<int>(random() % 600); t < 86400 - 7200;) {
      if (logFormat == 1) log += FrontDoorDateHeader(day, node) + "\r\n";
      std::string caller = CALLERS[random() % std::size(CALLERS)];
      line(day, t, caller + " on-line at 28800 baud");
      t += 30 + static_cast<int>(random() % 300);
      line(day, t, "Exec door " + std::string(GENERATED_DOOR_KEYS[random() % 5]));
      t += 30 + static_cast<int>(random() % 200);
      line(day, t, "User off-line");
      t += 60 + static_cast<int>(random() % 240);
    }
  }
  return log;
}

class ResumeTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    logFormat_ = GetParam();
    bbs_.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat_));
    bbs_.Write("RA/TXT/NEWS.ASC", "News\r\n");
    bbs_.Write("ZORVAND/ZORVAND.CFG",
               "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nNODELOG C:\\RA\\NODE2\\RA.LOG\r\n" +
                   GeneratedDoorOptions() + "HISTORY YES\r\n");
    const sys_days from = sys_days{2026y / August / 1};
    const sys_days until = sys_days{2026y / December / 18};
    log_ = Days(logFormat_, 1, from, until);
    bbs_.Write("RA/RA.LOG", log_);
    bbs_.Write("RA/NODE2/RA.LOG", Days(logFormat_, 2, from, until));
    ASSERT_EQ(RunZorvand(bbs_, "ZORVAND", {"/I"}, "2026-12-18 23:30:00").Status, 0);
    RunResult first = RunZorvand(bbs_, "ZORVAND", {}, "2026-12-19 00:30:00");
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_TRUE(bbs_.Exists(STATE_FILE));
  }

  // The next day's lines appended to both logs, in place.
  void AppendADay() {
    day_ = Days(logFormat_, 3, sys_days{2026y / December / 19}, sys_days{2026y / December / 19});
    bbs_.Write("RA/RA.LOG", log_ + day_);
    bbs_.Write("RA/NODE2/RA.LOG", bbs_.Read("RA/NODE2/RA.LOG") + day_);
  }

  struct Counted {
    RunResult Run;
    std::uint64_t LogBytesRead = 0;  // of RA\RA.LOG
  };

  Counted CountedRun(const std::vector<std::string>& environment = {}) {
    std::string countFile = (bbs_.Drive() / "reads.txt").string();
    std::vector<std::string> all = {"LD_PRELOAD=" + std::string(ZORVAND_READ_COUNT_SHIM),
                                    "ZORVAND_COUNT_READS_OF=/RA/RA.LOG",
                                    "ZORVAND_COUNT_READS_TO=" + countFile};
    all.insert(all.end(), environment.begin(), environment.end());
    Counted counted;
    counted.Run = RunZorvand(bbs_, "ZORVAND", {}, "2026-12-20 06:00:00", all);
    std::ifstream(countFile) >> counted.LogBytesRead;
    bbs_.Remove("reads.txt");
    return counted;
  }

  // Every file but the state file, which names the logs' files.
  std::map<std::string, std::string> FilesButTheState() const {
    std::map<std::string, std::string> files = bbs_.Files();
    files.erase(STATE_FILE);
    return files;
  }

  // The daily run as the state file lets it, against the same run reading
  // its logs whole, from the same files.
  void ExpectTheRunOfAWholeReading(const std::vector<std::string>& environment,
                                   const std::string& which, bool resumes) {
    const std::map<std::string, std::string> before = bbs_.Files();
    Counted resumed = CountedRun(environment);
    ASSERT_EQ(resumed.Run.Status, 0) << which << ": " << resumed.Run.Err;
    std::map<std::string, std::string> afterResumed = FilesButTheState();
    bbs_.Restore(before);
    bbs_.Remove(STATE_FILE);
    Counted whole = CountedRun(environment);
    ASSERT_EQ(whole.Run.Status, 0) << which;
    EXPECT_TRUE(resumed.Run.Out == whole.Run.Out) << which << ": the console differs\n"
                                                  << resumed.Run.Out << "\nagainst\n"
                                                  << whole.Run.Out;
    EXPECT_EQ(resumed.Run.Err, whole.Run.Err) << which;
    EXPECT_EQ(DifferingFiles(afterResumed, FilesButTheState()), "") << which;
    const std::uint64_t size = bbs_.Read("RA/RA.LOG").size();
    EXPECT_GE(whole.LogBytesRead, size) << which;
    if (resumes) {
      EXPECT_LE(resumed.LogBytesRead, day_.size() + (1u << 20)) << which;
      EXPECT_LT(resumed.LogBytesRead, size / 2) << which;
    } else {
      EXPECT_GE(resumed.LogBytesRead, size) << which;
    }
  }

  int logFormat_ = 0;
  ScratchBbs bbs_;
  std::string log_;
  std::string day_;
};

TEST_P(ResumeTest, ADailyRunReadsTheDayAndWritesWhatAWholeReadingWrites) {
  AppendADay();
  ASSERT_GT(log_.size(), 3u * day_.size() + (1u << 20));
  for (const char* progress : {"ZORVAND_PROGRESS=marks", "ZORVAND_PROGRESS=count"}) {
    ExpectTheRunOfAWholeReading({progress}, progress, /*resumes=*/true);
  }
}

// What a run reads of a log that has not grown: the proof's 64 KiB before
// the place and a read buffer's worth around it, then the 16 KB buffer of
// the log's head in which the look at its style finds its first dated line
// (log/log_survey.h).
constexpr std::uint64_t NEXT_TO_NOTHING = 2u * 64 * 1024 + 8192 + 16384;

TEST_P(ResumeTest, ARunWithNoNewLineReadsNextToNothing) {
  ExpectTheRunOfAWholeReading({}, "no new line", true);
  EXPECT_LE(CountedRun().LogBytesRead, NEXT_TO_NOTHING);
}

TEST_P(ResumeTest, ARotatedLogIsReadWhole) {
  AppendADay();
  std::filesystem::rename(bbs_.Drive() / "RA/RA.LOG", bbs_.Drive() / "RA/RA.001");
  bbs_.Write("RA/RA.LOG", log_ + day_);  // a new file with the same lines
  ExpectTheRunOfAWholeReading({}, "rotated", /*resumes=*/false);
}

// A damaged state file, or one staged by a run that never committed, is
// removed and every log read whole; the run goes on and writes its own.
TEST_P(ResumeTest, ADamagedStateFileIsRemovedAndTheLogsReadWhole) {
  AppendADay();
  std::string state = bbs_.Read(STATE_FILE);
  state[state.size() / 2] ^= 0x20;
  bbs_.Write(STATE_FILE, state);
  bbs_.Write("ZORVAND/ZORVLAST.DA$", "half written");
  ExpectTheRunOfAWholeReading({}, "damaged", /*resumes=*/false);
  EXPECT_FALSE(bbs_.Exists("ZORVAND/ZORVLAST.DA$"));
  // The run wrote a whole state file of its own: the next reads from it.
  Counted next = CountedRun();
  EXPECT_EQ(next.Run.Status, 0);
  EXPECT_LE(next.LogBytesRead, NEXT_TO_NOTHING);
}

// A link planted at the state file's name is never read or written
// through: the file it points at stays as it was, and the run reads whole.
TEST_P(ResumeTest, ALinkAtTheStateFileIsNeitherReadNorWrittenThrough) {
  AppendADay();
  const std::string valid = bbs_.Read(STATE_FILE);
  bbs_.Write("SECRET.TXT", valid);  // a state file that would pass, even
  bbs_.Remove(STATE_FILE);
  std::filesystem::create_symlink(bbs_.Drive() / "SECRET.TXT", bbs_.Drive() / STATE_FILE);
  Counted run = CountedRun();
  EXPECT_EQ(run.Run.Status, 0) << run.Run.Err;
  EXPECT_GE(run.LogBytesRead, (log_ + day_).size()) << "read whole";
  EXPECT_EQ(bbs_.Read("SECRET.TXT"), valid);
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(bbs_.Drive() / STATE_FILE)));
}

// With HISTORY YES the state file after /I holds only the record of the
// history it started afresh: no place of a log.
TEST_P(ResumeTest, InitialisingRemovesThePlacesOfTheLogs) {
  ASSERT_TRUE(bbs_.Exists(STATE_FILE));
  ASSERT_EQ(RunZorvand(bbs_, "ZORVAND", {"/I"}, "2026-12-19 12:00:00").Status, 0);
  ASSERT_TRUE(bbs_.Exists(STATE_FILE));
  std::optional<core::StateRecord> initialised = core::DecodeStateFile(bbs_.Read(STATE_FILE));
  ASSERT_TRUE(initialised);
  EXPECT_TRUE(initialised->Logs.empty());
  EXPECT_TRUE(initialised->History);
  AppendADay();
  Counted first = CountedRun();
  EXPECT_EQ(first.Run.Status, 0);
  EXPECT_GE(first.LogBytesRead, (log_ + day_).size()) << "the first run after /I reads whole";
  EXPECT_TRUE(bbs_.Exists(STATE_FILE));
}

TEST_P(ResumeTest, InitialisingWithoutTheHistoryRemovesTheStateFile) {
  std::string options = bbs_.Read("ZORVAND/ZORVAND.CFG");
  options.erase(options.find("HISTORY YES\r\n"));
  bbs_.Write("ZORVAND/ZORVAND.CFG", options);
  ASSERT_EQ(RunZorvand(bbs_, "ZORVAND", {}, "2026-12-19 06:00:00").Status, 0);
  ASSERT_TRUE(bbs_.Exists(STATE_FILE));
  ASSERT_EQ(RunZorvand(bbs_, "ZORVAND", {"/I"}, "2026-12-19 12:00:00").Status, 0);
  EXPECT_FALSE(bbs_.Exists(STATE_FILE));
}

INSTANTIATE_TEST_SUITE_P(BothStyles, ResumeTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? "Opus" : "FrontDoor";
                         });

}  // namespace
}  // namespace zorvand::testing
