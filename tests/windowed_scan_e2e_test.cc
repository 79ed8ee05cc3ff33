// A log of ten megabytes and more is read in windows by helper threads
// (ZORVAND_THREADS): every file the run writes and the whole console are
// byte for byte those of the same run reading its logs in turn
// (ZORVAND_THREADS=1), for a first run and a daily run, in both styles, on
// a BBS with two lines and the history on.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <string>

#include "tests/e2e_support.h"
#include "tests/generated_log.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

const char* const CALLERS[] = {"Bob Martin", "Carol Dunn", "Dave O'Brien", "Fiona McKay",
                               "Gus Petrakis"};

// Some 320 days of calls up to 19 December 2026 on one node, ten
// megabytes and more: Opus lines carry no year, so the log stays within a year.
std::string NodeLog(int logFormat, int node) {
  std::mt19937 random(static_cast<unsigned>(1000 + node * 10 + logFormat));
  std::string log;
  auto line = [&](sys_days day, int seconds, const std::string& text) {
    log += (logFormat == 0 ? OpusLogLine(day, seconds, text) : FrontDoorLogLine(seconds, text)) +
           "\r\n";
  };
  for (sys_days day = sys_days{2026y / February / 1}; day <= sys_days{2026y / December / 19};
       day += days{1}) {
    int t = static_cast<int>(random() % 600);
    while (t < 86400 - 7200) {
      // FrontDoor writes a date header when a session starts, not always.
      if (logFormat == 1 && random() % 3 != 0) log += FrontDoorDateHeader(day, node) + "\r\n";
      std::string caller = CALLERS[random() % std::size(CALLERS)];
      line(day, t, caller + " on-line at 28800 baud");
      for (int doors = static_cast<int>(random() % 4); doors > 0; --doors) {
        t += 30 + static_cast<int>(random() % 300);
        line(day, t,
             "Exec door " + std::string(GENERATED_DOOR_KEYS[random() % 5]) + " (node " +
                 std::to_string(node) + ")");
        t += 30 + static_cast<int>(random() % 200);
        line(day, t, caller + " back on-line");
        if (random() % 4 == 0) line(day, t + 5, "Read 12 messages in area 3");
      }
      t += 20 + static_cast<int>(random() % 60);
      line(day, t, "User off-line");
      t += 10 + static_cast<int>(random() % 90);
    }
  }
  return log;
}

std::string OptionFile() {
  return "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nNODELOG C:\\RA\\NODE2\\RA.LOG\r\n" +
         GeneratedDoorOptions() + "HISTORY YES\r\n";
}

struct Outcome {
  RunResult Run;
  std::map<std::string, std::string> Files;
};

// The first run after initialising, then a daily run a day later, each with
// the given ZORVAND_THREADS.
std::vector<Outcome> FirstAndDailyRun(ScratchBbs& bbs, const std::string& threads) {
  std::vector<std::string> environment = {"ZORVAND_THREADS=" + threads};
  std::vector<Outcome> outcomes;
  EXPECT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-19 06:00:00", environment).Status, 0);
  for (const char* when : {"2026-12-19 12:00:00", "2026-12-20 06:00:00"}) {
    RunResult run = RunZorvand(bbs, "ZORVAND", {}, when, environment);
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The history's record names the copy's own files.
    outcomes.push_back({run, WithoutRecords(bbs.Files())});
  }
  return outcomes;
}

TEST(WindowedScanE2eTest, ALargeLogReadInWindowsGivesTheRunOfOneReadInTurn) {
  for (int logFormat : {0, 1}) {
    const std::string style = logFormat == 0 ? "Opus" : "FrontDoor";
    ScratchBbs bbs;
    bbs.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat));
    bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
    bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());
    bbs.Write("RA/RA.LOG", NodeLog(logFormat, 1));
    bbs.Write("RA/NODE2/RA.LOG", NodeLog(logFormat, 2));
    // Past the size from which a log is read in windows, and of many windows.
    ASSERT_GT(bbs.Read("RA/RA.LOG").size(), 9u << 20) << style;
    const std::map<std::string, std::string> before = bbs.Files();

    std::vector<Outcome> inTurn = FirstAndDailyRun(bbs, "1");
    bbs.Restore(before);
    std::vector<Outcome> windowed = FirstAndDailyRun(bbs, "4");
    for (std::size_t run = 0; run < inTurn.size(); ++run) {
      const std::string which = style + (run == 0 ? ", first run" : ", daily run");
      EXPECT_TRUE(windowed[run].Run.Out == inTurn[run].Run.Out) << which << ": the console differs";
      EXPECT_EQ(windowed[run].Run.Err, inTurn[run].Run.Err) << which;
      ASSERT_EQ(windowed[run].Files.size(), inTurn[run].Files.size()) << which;
      for (const auto& [path, bytes] : inTurn[run].Files) {
        EXPECT_TRUE(windowed[run].Files.at(path) == bytes) << which << ": " << path << " differs";
      }
    }
    // The daily run credited what the first run left: the history grew.
    EXPECT_NE(inTurn[1].Files.at("ZORVAND/ZORVHIST.CSV"), "") << style;
  }
}

}  // namespace
}  // namespace zorvand::testing
