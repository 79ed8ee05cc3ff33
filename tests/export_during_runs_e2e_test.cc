// The export beside runs that commit: each document shows the statistics,
// the history and the lists of one commit, never the door totals of one run
// with the callers of another; and after a run killed between its renames,
// the set that the commit record proves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::string JSON_TIME = "2026-12-20 12:00:00";
constexpr int RUNS = 20;

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The minute of the morning of 20 December at which run k is made: run 0
// at 08:00, each later one a minute after the one before.
std::string RunTime(int k) { return "2026-12-20 08:" + TwoDigits(k) + ":00"; }

// A whole call in the minute before run k: one caller, one door entry.
std::string CallBefore(int k) {
  std::string minute = "> 20 Dec 08:" + TwoDigits(k - 1) + ":";
  return minute + "10 EL01 Zed Quimby on-line using telnet (203.0.113.9)\r\n" + minute +
         "20 EL01 Executing door lord\r\n" + minute + "50 EL01 User off-line\r\n";
}

// The sum of every "entries" between the first `from` and the `to` after it.
long EntriesBetween(const std::string& document, const std::string& from, const std::string& to) {
  std::size_t start = document.find(from);
  if (start == std::string::npos) return -1;
  std::size_t end = document.find(to, start + from.size());
  const std::string key = "\"entries\": ";
  long sum = 0;
  for (std::size_t at = document.find(key, start); at < end; at = document.find(key, at + 1)) {
    sum += std::stol(document.substr(at + key.size()));
  }
  return sum;
}

// What each document must show of the runs: the run its lastRun names, and
// the totals of the doors, the callers, the week and the month.
struct Figures {
  int Run = -1;
  long Doors = -1;
  long Callers = -1;
  long Week = -1;
  long Month = -1;
};

Figures FiguresOf(const std::string& document) {
  Figures figures;
  const std::string key = "\"lastRun\": \"2026-12-20T";
  std::size_t at = document.find(key);
  if (at != std::string::npos) {
    std::string time = document.substr(at + key.size(), 8);  // HH:MM:SS
    int seconds = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
                  std::stoi(time.substr(6, 2));
    // The nearest minute from 08:00, whether the stamp is the minute of the
    // run or the second before it.
    figures.Run = (seconds - 8 * 3600 + 30) / 60;
  }
  figures.Doors = EntriesBetween(document, "\n  \"doors\": [", "\n  ]");
  figures.Callers = EntriesBetween(document, "\n  \"callers\": [", "\n  ]");
  figures.Week = EntriesBetween(document, "\n  \"week\": {", "\n  }");
  figures.Month = EntriesBetween(document, "\n  \"month\": {", "\n  }");
  return figures;
}

class ExportDuringRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    KeepOneNode(bbs);
    bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "HISTORY YES\r\n");
    bbs.Write("RA/RA.LOG", LogUntil(bbs.Read("RA/RA.LOG"), 19));
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-20 06:00:00").Status, 0);
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, RunTime(0)).Status, 0);
    RunResult first = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
    ASSERT_EQ(first.Status, 0) << first.Err;
    base = FiguresOf(first.Out);
    ASSERT_EQ(base.Run, 0);
    ASSERT_GT(base.Week, 0) << "the history shows no week";
  }

  // The figures of the document after run k, from those after run 0: one
  // more entry for the door, the caller, and each in the week and month.
  Figures After(int k) const {
    return Figures{k, base.Doors + k, base.Callers + k, base.Week + 2 * k, base.Month + 2 * k};
  }

  ScratchBbs bbs;
  Figures base;
};

std::string Describe(const Figures& f) {
  return "run " + std::to_string(f.Run) + ": doors " + std::to_string(f.Doors) + ", callers " +
         std::to_string(f.Callers) + ", week " + std::to_string(f.Week) + ", month " +
         std::to_string(f.Month);
}

// Two exports at a time follow one another without pause beside the runs;
// after each run the next waits until an export has ended, so that the two
// always overlap and neither keeps the other out for long.
TEST_F(ExportDuringRunsTest, EveryDocumentShowsOneCommit) {
  std::atomic<bool> running{true};
  std::atomic<int> exported{0};
  std::vector<RunResult> runs;
  std::thread runner([&] {
    for (int k = 1; k <= RUNS; ++k) {
      bbs.Write("RA/RA.LOG", bbs.Read("RA/RA.LOG") + CallBefore(k));
      runs.push_back(RunZorvand(bbs, "ZORVAND", {}, RunTime(k)));
      for (int seen = exported; exported == seen;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    running = false;
  });
  // Two readers, which share the lock.
  std::vector<RunResult> documents[2];
  std::thread reader([&] {
    while (running) {
      documents[1].push_back(RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME));
      ++exported;
    }
  });
  while (running) {
    documents[0].push_back(RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME));
    ++exported;
  }
  runner.join();
  reader.join();
  documents[0].insert(documents[0].end(), documents[1].begin(), documents[1].end());
  for (const RunResult& run : runs) ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_EQ(FiguresOf(RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME).Out).Run, RUNS);

  std::set<int> seen;
  int mixed = 0;
  for (const RunResult& document : documents[0]) {
    ASSERT_EQ(document.Status, 0) << document.Err;
    Figures shown = FiguresOf(document.Out);
    Figures expected = After(shown.Run);
    seen.insert(shown.Run);
    if (Describe(shown) != Describe(expected)) {
      if (++mixed <= 3)
        ADD_FAILURE() << Describe(shown) << " where one commit gives " << Describe(expected);
    }
  }
  EXPECT_EQ(mixed, 0) << "of " << documents[0].size() << " documents";
  // The documents were made while the runs went on, not only before or after.
  EXPECT_GE(seen.size(), 3u) << documents[0].size() << " documents";
}

// A run killed at each step of its commit: while its record stands, the
// export shows the set that the record proves, whether the staged files or
// some already in place, and changes nothing; before the record, the old set.
TEST_F(ExportDuringRunsTest, AfterARunKilledInItsCommitTheSetOfOneCommit) {
  bbs.Write("RA/RA.LOG", bbs.Read("RA/RA.LOG") + CallBefore(1));
  const std::string preload = "LD_PRELOAD=" + std::string(ZORVAND_FAULT_SHIM);
  Files before = bbs.Files();
  std::string oldDocument = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME).Out;
  std::string countFile = (bbs.Drive() / "count.txt").string();
  ASSERT_EQ(
      RunZorvand(bbs, "ZORVAND", {}, RunTime(1), {preload, "ZORVAND_FAULT_COUNT=" + countFile})
          .Status,
      0);
  long operations = 0;
  std::ifstream(countFile) >> operations;
  bbs.Remove("count.txt");
  std::string newDocument = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME).Out;
  ASSERT_EQ(FiguresOf(newDocument).Run, 1);

  const std::string record = "ZORVAND/ZORVAND.NEW";
  std::set<std::string> moments;  // which staged files stood beside the record
  for (long k = 1; k <= operations; ++k) {
    bbs.Restore(before);
    RunZorvand(bbs, "ZORVAND", {}, RunTime(1),
               {preload, "ZORVAND_FAULT_AT=" + std::to_string(k), "ZORVAND_FAULT_KILL=1"});
    bool committed = bbs.Exists(record);
    if (!committed && !moments.empty()) break;  // the commit is over
    std::string moment;
    for (const char* staged : {"ZORVAND.DA$", "ZORVIST.DA$", "ZORVHIST.CS$"}) {
      if (bbs.Exists(std::string("ZORVAND/") + staged)) moment += std::string(" ") + staged;
    }
    if (committed) moments.insert(moment);
    Files killed = bbs.Files();
    RunResult exported = RunZorvand(bbs, "ZORVAND", {"/J"}, JSON_TIME);
    std::string label =
        "killed at operation " + std::to_string(k) + (committed ? ", staged" : "") + moment;
    EXPECT_EQ(exported.Status, 0) << label << ": " << exported.Err;
    EXPECT_TRUE(exported.Out == (committed ? newDocument : oldDocument))
        << label << ": the document of " << Describe(FiguresOf(exported.Out));
    EXPECT_EQ(DifferingFiles(bbs.Files(), killed), "") << label << ": the export changed a file";
  }
  // Every file staged, then one, two and all three in place.
  EXPECT_EQ(moments.size(), 4u);
}

}  // namespace
}  // namespace zorvand::testing
