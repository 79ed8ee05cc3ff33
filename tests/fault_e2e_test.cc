// Faults and kills at every file operation of a run: whatever operation
// fails, the run ends with the I/O error report, the two statistics files
// (and with HISTORY YES the history file) are all as they were or all as a
// good run writes them, and so are the backups that /I keeps of them, the
// web page of HTMLPATH old or new (once the next run has finished a commit
// that was cut short between its renames or in the cut of the history), the
// state file old or new and never newer than the statistics, and no file is
// ever half written but the history while its commit cuts it and appends
// its new rows, which the next run completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/state_file.h"
#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::string DOOR_FILE = "ZORVAND/ZORVAND.DAT";
const std::string USER_FILE = "ZORVAND/ZORVIST.DAT";
const std::string STAGED_FILE = "ZORVAND/ZORVAND.NEW";  // the commit record
const std::string HISTORY_FILE = "ZORVAND/ZORVHIST.CSV";
// The backups of the statistics files that /I keeps.
const std::string DOOR_BACKUP = "ZORVAND/ZORVAND.BAK";
const std::string USER_BACKUP = "ZORVAND/ZORVIST.BAK";
const std::string HISTORY_BACKUP = "ZORVAND/ZORVHIST.BAK";
// Every file that a commit puts in place.
const std::vector<std::string> COMMITTED = {DOOR_FILE,   USER_FILE,   HISTORY_FILE,
                                            DOOR_BACKUP, USER_BACKUP, HISTORY_BACKUP};
// The new statistics files and backups under their temporary names, which
// belong to a commit once its record is in place.
const std::map<std::string, std::string> STAGED_STATS = {
    {"ZORVAND/ZORVAND.DA$", DOOR_FILE},     {"ZORVAND/ZORVIST.DA$", USER_FILE},
    {"ZORVAND/ZORVHIST.CS$", HISTORY_FILE}, {"ZORVAND/ZORVAND.BA$", DOOR_BACKUP},
    {"ZORVAND/ZORVIST.BA$", USER_BACKUP},   {"ZORVAND/ZORVHIST.BA$", HISTORY_BACKUP}};
// The state file, written once every file of the commit is in place, and
// under its temporary name.
const std::string STATE_FILE = "ZORVAND/ZORVLAST.DAT";
const std::string STAGED_STATE = "ZORVAND/ZORVLAST.DA$";
const std::string DAY_ONE = "2026-12-17 06:00:00";
const std::string DAY_TWO = "2026-12-20 06:00:00";

bool IsTemporary(const std::string& path) { return path.back() == '$' || path == STAGED_FILE; }

// The file is in both sets with the same bytes, or in neither.
bool Same(const Files& a, const Files& b, const std::string& path) {
  return a.count(path) == b.count(path) && (!a.count(path) || a.at(path) == b.at(path));
}

// Whether the state files of a and b hold the same places of the logs (or
// neither is there). Their records of the history are left aside: putting
// the files back gives the history a new inode and time, and its record is
// rewritten to match (RecordHistoryAsItStands).
bool SamePlaces(const Files& a, const Files& b) {
  if (a.count(STATE_FILE) != b.count(STATE_FILE)) return false;
  if (!a.count(STATE_FILE)) return true;
  std::optional<core::StateRecord> first = core::DecodeStateFile(a.at(STATE_FILE));
  std::optional<core::StateRecord> second = core::DecodeStateFile(b.at(STATE_FILE));
  return first && second && first->Logs == second->Logs;
}

// "ZORVAND: I/O error N (meaning) action path", one line.
bool IsOneReportLine(const std::string& err) {
  const std::string start = "ZORVAND: I/O error ";
  return err.rfind(start, 0) == 0 && err.size() > start.size() &&
         std::isdigit(static_cast<unsigned char>(err[start.size()])) &&
         err.find('\n') == err.size() - 1;
}

// A bulletin or the web page that cannot be created is a refusal the run
// explains on the console, with status 1, and in one line on standard
// error, not an I/O error report.
bool RefusedABulletin(const RunResult& result) {
  std::size_t lastLine = result.Out.rfind('\n', result.Out.size() - 2);
  std::string last = result.Out.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
  std::string refusal = StatusLine("Error Writing/Creating C:\\");
  refusal.pop_back();  // the line end
  bool told = (result.Err.starts_with("ZORVAND: cannot write the bulletin C:\\") ||
               result.Err.starts_with("ZORVAND: cannot write the web page C:\\")) &&
              result.Err.find('\n') == result.Err.size() - 1;
  return result.Status == 1 && told && last.starts_with(refusal);
}

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    Configure();
    fullLog = bbs.Read("RA/RA.LOG");
    bbs.Write("RA/RA.LOG", LogUntil(fullLog, FirstRunLastDay()));
    RunZorvand(bbs, "ZORVAND", {"/I"}, FirstRun());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, FirstRun()).Status, 0);
    bbs.Write("RA/RA.LOG", fullLog);
  }

  // Changes the sample BBS before the first runs.
  virtual void Configure() {}
  // When the first runs run, over the log up to which day.
  virtual std::string FirstRun() const { return DAY_ONE; }
  virtual int FirstRunLastDay() const { return 16; }
  // Where a normal run cuts the history of these files, or 0 when it writes
  // it whole.
  virtual std::size_t HistoryCut(const Files&) const { return 0; }

  // Puts the files back, the history's record describing the history put
  // back, as the run that left them wrote it.
  void PutBack(const Files& files) {
    bbs.Restore(files);
    RecordHistoryAsItStands(bbs);
  }
  // The bulletins a normal run writes.
  virtual int Bulletins() const { return 4; }

  RunResult Run(const std::vector<std::string>& arguments, long faultAt, bool kill,
                const std::string& countFile = "") {
    std::vector<std::string> environment = {"LD_PRELOAD=" + std::string(ZORVAND_FAULT_SHIM)};
    if (faultAt > 0) environment.push_back("ZORVAND_FAULT_AT=" + std::to_string(faultAt));
    if (kill) environment.push_back("ZORVAND_FAULT_KILL=1");
    if (!countFile.empty()) environment.push_back("ZORVAND_FAULT_COUNT=" + countFile);
    return RunZorvand(bbs, "ZORVAND", arguments, DAY_TWO, environment);
  }

  // Runs without a fault from `before`; returns the files it leaves and sets
  // the number of file operations it made.
  Files GoodRun(const Files& before, const std::vector<std::string>& arguments, long& operations) {
    PutBack(before);
    std::string countFile = (bbs.Drive() / "count.txt").string();
    EXPECT_EQ(Run(arguments, 0, false, countFile).Status, 0);
    std::ifstream(countFile) >> operations;
    bbs.Remove("count.txt");
    return bbs.Files();
  }

  // Every file is its old or its new self, or a temporary file where one
  // may stay; the statistics pair is old, new, or staged for the next run.
  // Returns whether it was staged.
  bool CheckFiles(const Files& before, const Files& after, const std::string& label,
                  bool temporariesMayStay, std::size_t cut) {
    Files now = bbs.Files();
    bool staged = now.count(STAGED_FILE) > 0;
    // The state file names the files as a run left them, and only tells the
    // next run what it need not read again; it is never half written.
    if (now.count(STATE_FILE)) {
      EXPECT_TRUE(core::DecodeStateFile(now.at(STATE_FILE))) << label;
      now.erase(STATE_FILE);
    }
    // While a commit cuts the history and appends its rows, the history
    // holds the part kept and some of the rows.
    if (staged && cut > 0 && now.count(HISTORY_FILE) && after.count(HISTORY_FILE)) {
      const std::string& history = now.at(HISTORY_FILE);
      const std::string& fresh = after.at(HISTORY_FILE);
      if (history.size() >= cut && history.size() < fresh.size() &&
          fresh.compare(0, history.size(), history) == 0) {
        ++cutShort;
        now.erase(HISTORY_FILE);
        // The export shows the part kept and the rows staged: the good run's.
        RunResult exported = Run({"/J"}, 0, false);
        EXPECT_EQ(exported.Status, 0) << label << ": " << exported.Err;
        EXPECT_EQ(exported.Out, goodExport) << label << ": the export of the history cut short";
      }
    }
    for (const auto& [path, bytes] : now) {
      if (IsTemporary(path)) {
        bool ofTheCommit = path == STAGED_FILE || STAGED_STATS.count(path);
        EXPECT_TRUE(temporariesMayStay || (staged && ofTheCommit))
            << label << ": " << path << " left behind";
        if (staged && STAGED_STATS.count(path)) {
          // The new file, or the rows of the history from its cut on.
          const std::string& target = STAGED_STATS.at(path);
          std::size_t from = target == HISTORY_FILE ? cut : 0;
          EXPECT_TRUE(after.count(target) && after.at(target).substr(from) == bytes)
              << label << ": " << path;
        }
        continue;
      }
      bool old = before.count(path) && before.at(path) == bytes;
      bool fresh = after.count(path) && after.at(path) == bytes;
      EXPECT_TRUE(old || fresh) << label << ": " << path << " is neither old nor new";
    }
    bool stateStaged = now.count(STAGED_STATE) > 0;
    if (staged) {
      // The next run puts the staged pair in place before anything else.
      RunResult probe = Run({"C:\\RA\\NO.LOG"}, 0, false);
      EXPECT_NE(probe.Out.find("Completing the statistics update of an interrupted run"),
                std::string::npos)
          << label;
      now = bbs.Files();
      // A state file staged whole goes in place with the commit.
      if (stateStaged && SamePlaces(now, after) && !SamePlaces(now, before)) {
        ++statesCompleted;
      }
    }
    bool allOld = true;
    bool allNew = true;
    now = bbs.Files();
    for (const std::string& path : COMMITTED) {
      allOld = allOld && Same(now, before, path);
      allNew = allNew && Same(now, after, path);
    }
    EXPECT_TRUE(allOld || allNew) << label
                                  << ": the statistics files and their backups are a mixed set";
    // The state file may be older than the statistics (every place in it is
    // one a run may start from), never newer.
    EXPECT_TRUE(allNew || SamePlaces(now, before)) << label << ": a new state file";
    return staged;
  }

  void StrikeEveryOperation(const std::vector<std::string>& arguments) {
    Files before = bbs.Files();
    long operations = 0;
    Files after = GoodRun(before, arguments, operations);
    goodExport = Run({"/J"}, 0, false).Out;
    ASSERT_GT(operations, 8);
    ASSERT_NE(after.at(DOOR_FILE), before.at(DOOR_FILE));
    if (arguments == std::vector<std::string>{"/I"}) {
      // The statistics the run replaced are its backups: so where the set is
      // old or new, what it replaced is never lost.
      ASSERT_EQ(after.at(DOOR_BACKUP), before.at(DOOR_FILE));
      ASSERT_EQ(after.at(USER_BACKUP), before.at(USER_FILE));
      if (before.count(HISTORY_FILE)) {
        ASSERT_EQ(after.at(HISTORY_BACKUP), before.at(HISTORY_FILE));
      }
    }
    if (before.count(HISTORY_FILE)) {
      ASSERT_NE(after.at(HISTORY_FILE), before.at(HISTORY_FILE));
    }
    int refusals = 0;
    int staged = 0;
    const std::size_t cut = arguments.empty() ? HistoryCut(before) : 0;
    for (long k = 1; k <= operations; ++k) {
      for (bool kill : {false, true}) {
        std::string label = std::string(kill ? "kill" : "fault") + " at operation " +
                            std::to_string(k) + " of " + std::to_string(operations);
        PutBack(before);
        RunResult result = Run(arguments, k, kill);
        if (kill) {
          EXPECT_EQ(result.Status, 128 + 9) << label;
        } else if (RefusedABulletin(result)) {
          ++refusals;
        } else {
          EXPECT_TRUE(IsOneReportLine(result.Err)) << label << ": " << result.Err;
          EXPECT_NE(result.Status, 0) << label;
          stateFaults += result.Err.find("ZORVLAST.DA$") != std::string::npos;
        }
        if (CheckFiles(before, after, label, kill, cut)) ++staged;
        if (kill) {
          // A killed run's leftovers do no harm: the next run cleans them up.
          EXPECT_EQ(Run(arguments, 0, false).Status, 0) << label;
          for (const auto& [path, bytes] : bbs.Files()) {
            EXPECT_FALSE(IsTemporary(path)) << label << ": " << path << " after the next run";
          }
        }
      }
    }
    // Each bulletin is refused at the check that its old file may be
    // replaced and at the creation of its temporary file.
    EXPECT_EQ(refusals, arguments.empty() ? 2 * Bulletins() : 0);
    // A fault or a kill at each step from the record's rename to the removal
    // of the record leaves a staged commit for the next run to finish.
    EXPECT_GE(staged, 4);
    // A normal run writes its state file in the commit, after the renames:
    // a fault at each of its creation, write, flush, close and rename, and
    // a kill once it is whole and staged, which the next run puts in place.
    if (arguments.empty()) {
      EXPECT_EQ(stateFaults, 5);
      EXPECT_GE(statesCompleted, 1);
    }
  }

  ScratchBbs bbs;
  std::string fullLog;
  int stateFaults = 0;
  int statesCompleted = 0;
  // How many strikes left the history cut short, to be completed.
  int cutShort = 0;
  // The export after the good run.
  std::string goodExport;
};

TEST_F(FaultTest, NormalRun) { StrikeEveryOperation({}); }

TEST_F(FaultTest, InitialisationRun) { StrikeEveryOperation({"/I"}); }

// The same with the daily history kept: it is committed with the pair.
class HistoryFaultTest : public FaultTest {
 protected:
  void Configure() override {
    bbs.Write("ZORVAND/ZORVAND.CFG", "HISTORY YES\r\n" + bbs.Read("ZORVAND/ZORVAND.CFG"));
  }
  // The four, and those of the week, the month and the time in doors.
  int Bulletins() const override { return 10; }
  void SetUp() override {
    FaultTest::SetUp();
    ASSERT_TRUE(bbs.Exists(HISTORY_FILE));
    std::string history = bbs.Read(HISTORY_FILE);
    ASSERT_GT(std::count(history.begin(), history.end(), '\n'), 1)
        << "the first day's run kept no history";
    ASSERT_TRUE(bbs.Exists(STATE_FILE)) << "the first day's run recorded no history";
  }
  // At noon of the 17th, so that the run struck adds to a day the history
  // holds already, and cuts it there.
  std::string FirstRun() const override { return "2026-12-17 12:00:00"; }
  int FirstRunLastDay() const override { return 17; }
  std::size_t HistoryCut(const Files& before) const override {
    std::size_t line = before.at(HISTORY_FILE).find("\n2026-12-17,");
    return line == std::string::npos ? 0 : line + 1;
  }
};

TEST_F(HistoryFaultTest, NormalRun) {
  std::size_t cut = HistoryCut(bbs.Files());
  ASSERT_GT(cut, 0u) << "the first day's run kept nothing of the 17th";
  ASSERT_LT(cut, bbs.Read(HISTORY_FILE).size());
  StrikeEveryOperation({});
  // A fault or a kill in the append left the history cut short, and the
  // next run completed it.
  EXPECT_GE(cutShort, 2);
}

TEST_F(HistoryFaultTest, InitialisationRun) { StrikeEveryOperation({"/I"}); }

// The same with the web page written after the bulletins.
class WebPageFaultTest : public FaultTest {
 protected:
  void Configure() override {
    bbs.Write("WWW/README.TXT", "the web site\r\n");
    bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "HTMLPATH C:\\WWW\r\n");
  }
  // The four bulletins and the page.
  int Bulletins() const override { return 5; }
};

TEST_F(WebPageFaultTest, NormalRun) { StrikeEveryOperation({}); }

}  // namespace
}  // namespace zorvand::testing
