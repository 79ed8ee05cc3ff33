// A run killed while it puts its files in place, then a staged file damaged
// before the next run: where a file of the commit is already in place, the
// old set is no longer whole, so every run and every export stops with the
// I/O error report and leaves every file for the sysop, until /I starts
// afresh; where none is in place yet, the record is set aside and the run
// goes on with the old set, as a run that never committed. With the
// history, which the commit cuts where it stands and appends its new rows
// to, the part of it kept is proven too.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::string RECORD = "ZORVAND/ZORVAND.NEW";
const std::string SET_ASIDE = "ZORVAND/ZORVAND.BAD";
const std::string DOOR_FILE = "ZORVAND/ZORVAND.DAT";
const std::string DOOR_BACKUP = "ZORVAND/ZORVAND.BAK";
// Each staged name of the set, with the file it stands for, in the order
// the commit puts them in place.
const std::vector<std::pair<std::string, std::string>> STAGED = {
    {"ZORVAND/ZORVAND.DA$", "ZORVAND/ZORVAND.DAT"},
    {"ZORVAND/ZORVIST.DA$", "ZORVAND/ZORVIST.DAT"},
    {"ZORVAND/ZORVHIST.CS$", "ZORVAND/ZORVHIST.CSV"}};
const std::string DAY_ONE = "2026-12-17 06:00:00";
const std::string DAY_TWO = "2026-12-20 06:00:00";

// A moment of the commit that a kill leaves: the staged names that still
// stand beside the record.
struct KilledCommit {
  std::set<std::string> Staged;
  Files Left;
};

std::string Label(const KilledCommit& killed, const std::string& damaged) {
  std::string label = "killed with";
  for (const std::string& name : killed.Staged) label += " " + name;
  return label + " staged, " + damaged + " damaged";
}

// One byte changed in the middle of a file.
void Damage(ScratchBbs& bbs, const std::string& path) {
  std::string bytes = bbs.Read(path);
  bytes[bytes.size() / 2] ^= 0x01;
  bbs.Write(path, bytes);
}

// The DOS name of a staged file, as the report names it.
std::string DosName(const std::string& path) { return path.substr(path.find('/') + 1); }

class DamagedCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    if (WithHistory()) {
      bbs.Write("ZORVAND/ZORVAND.CFG", "HISTORY YES\r\n" + bbs.Read("ZORVAND/ZORVAND.CFG"));
    }
    std::string fullLog = bbs.Read("RA/RA.LOG");
    bbs.Write("RA/RA.LOG", LogUntil(fullLog, 16));
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, DAY_ONE).Status, 0);
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, DAY_ONE).Status, 0);
    bbs.Write("RA/RA.LOG", fullLog);
    before = bbs.Files();
    std::string countFile = (bbs.Drive() / "count.txt").string();
    ASSERT_EQ(Run({}, {"ZORVAND_FAULT_COUNT=" + countFile}).Status, 0);
    std::ifstream(countFile) >> operations;
    bbs.Remove("count.txt");
    after = bbs.Files();
    PutBack(before);
    ASSERT_EQ(Run({"/I"}).Status, 0);
    initialised = bbs.Files();
  }

  // Puts the files back, the history's record describing the history put
  // back, so that the run cuts the history as the one that left them would.
  void PutBack(const Files& files) {
    bbs.Restore(files);
    RecordHistoryAsItStands(bbs);
  }

  virtual bool WithHistory() const { return false; }
  std::size_t SetSize() const { return WithHistory() ? 3 : 2; }

  RunResult Run(const std::vector<std::string>& arguments,
                std::vector<std::string> environment = {}) {
    environment.push_back("LD_PRELOAD=" + std::string(ZORVAND_FAULT_SHIM));
    return RunZorvand(bbs, "ZORVAND", arguments, DAY_TWO, environment);
  }

  // Each moment of the commit that a kill can leave, from `before`: from
  // every file staged to none, one for each count of files in place.
  std::vector<KilledCommit> KilledCommits() {
    std::vector<KilledCommit> found;
    std::set<std::set<std::string>> seen;
    for (long k = 1; k <= operations; ++k) {
      PutBack(before);
      Run({}, {"ZORVAND_FAULT_AT=" + std::to_string(k), "ZORVAND_FAULT_KILL=1"});
      if (!bbs.Exists(RECORD)) {
        if (!seen.empty()) break;  // the commit is over
        continue;
      }
      KilledCommit killed;
      for (const auto& [staged, target] : STAGED) {
        if (bbs.Exists(staged)) killed.Staged.insert(staged);
      }
      killed.Left = bbs.Files();
      if (seen.insert(killed.Staged).second) found.push_back(killed);
    }
    // The history's rows to append stay beside the record until it goes:
    // no moment leaves the record with every file in place.
    EXPECT_EQ(found.size(), WithHistory() ? SetSize() : SetSize() + 1)
        << "a moment of the commit that no kill left";
    return found;
  }

  // A normal run and the export stop with the report that names the staged
  // file, twice over, and leave every file as it is.
  void ExpectEveryRunStops(const std::string& staged, const std::string& label) {
    const std::string report = "ZORVAND: I/O error 100 (read past end of file) checking " +
                               DosName(staged) + " at " + bbs.HostPath(staged) +
                               ": it is not the file that ZORVAND.NEW lists\n";
    Files damaged = bbs.Files();
    for (int run = 1; run <= 2; ++run) {
      RunResult normal = Run({});
      EXPECT_EQ(normal.Status, 100) << label << ", run " << run;
      EXPECT_EQ(normal.Err, report) << label << ", run " << run;
      EXPECT_EQ(normal.Out, Console({"Processing ZORVAND.CFG", "Processing 6 Doors"}))
          << label << ", run " << run << ": no log is read";
      EXPECT_EQ(DifferingFiles(bbs.Files(), damaged), "")
          << label << ", run " << run << ": a file was changed";
      RunResult exported = Run({"/J"});
      EXPECT_EQ(exported.Status, 100) << label << ", export " << run;
      EXPECT_EQ(exported.Err, report) << label << ", export " << run;
      EXPECT_EQ(exported.Out, "") << label << ", export " << run;
      EXPECT_EQ(DifferingFiles(bbs.Files(), damaged), "")
          << label << ", export " << run << ": a file was changed";
    }
  }

  // /I sets the record aside and starts afresh; the run after it counts.
  void ExpectInitialisationStartsAfresh(const std::string& label) {
    std::string record = bbs.Read(RECORD);
    Files damaged = bbs.Files();
    RunResult fresh = Run({"/I"});
    EXPECT_EQ(fresh.Status, 0) << label << ": " << fresh.Err;
    Files now = bbs.Files();
    EXPECT_EQ(now.count(SET_ASIDE) ? now.at(SET_ASIDE) : "", record) << label;
    now.erase(SET_ASIDE);
    // The backups keep the mixed files that /I replaced, not the set that
    // the /I of a whole set keeps.
    EXPECT_EQ(now.count(DOOR_BACKUP) ? now.at(DOOR_BACKUP) : "", damaged.at(DOOR_FILE)) << label;
    Files expected = initialised;
    for (Files* files : {&now, &expected}) {
      std::erase_if(*files, [](const auto& file) { return file.first.ends_with(".BAK"); });
    }
    EXPECT_EQ(DifferingFiles(WithoutRecords(now), WithoutRecords(expected)), "")
        << label << ": /I left other files than from a whole set";
    EXPECT_EQ(Run({}).Status, 0) << label;
  }

  // Every file but the first is damaged once while staged beside one in
  // place, and the history, which stays where it stands, beside the pair in
  // place; the runs stop until /I.
  void DamageBesideOneInPlace() {
    int cases = 0;
    for (const KilledCommit& killed : KilledCommits()) {
      if (killed.Staged.size() == SetSize() || killed.Staged.empty()) continue;
      std::vector<std::string> damaged(killed.Staged.begin(), killed.Staged.end());
      if (killed.Staged.size() == 1 && WithHistory()) damaged.push_back("ZORVAND/ZORVHIST.CSV");
      for (const std::string& file : damaged) {
        std::string label = Label(killed, file);
        bbs.Restore(killed.Left);
        Damage(bbs, file);
        ExpectEveryRunStops(file, label);
        ExpectInitialisationStartsAfresh(label);
        ++cases;
      }
    }
    EXPECT_EQ(cases, WithHistory() ? 4 : 1);
  }

  // Each file damaged while all are staged: the record is set aside, and
  // the run goes on from the old set as the good run did.
  void DamageBeforeAnyInPlace() {
    std::vector<KilledCommit> killedCommits = KilledCommits();
    ASSERT_FALSE(killedCommits.empty());
    const KilledCommit& killed = killedCommits.front();
    ASSERT_EQ(killed.Staged.size(), SetSize()) << "the first moment has every file staged";
    for (const std::string& staged : killed.Staged) {
      std::string label = Label(killed, staged);
      PutBack(killed.Left);
      Damage(bbs, staged);
      std::string record = bbs.Read(RECORD);
      RunResult run = Run({});
      EXPECT_EQ(run.Status, 0) << label << ": " << run.Err;
      EXPECT_NE(run.Out.find(StatusLine("ZORVAND.NEW is not a complete statistics update: "
                                        "renamed to ZORVAND.BAD, the statistics stay as they "
                                        "were")),
                std::string::npos)
          << label;
      Files now = bbs.Files();
      EXPECT_EQ(now.count(SET_ASIDE) ? now.at(SET_ASIDE) : "", record) << label;
      now.erase(SET_ASIDE);
      EXPECT_EQ(DifferingFiles(WithoutRecords(now), WithoutRecords(after)), "") << label;
    }
  }

  ScratchBbs bbs;
  Files before;
  Files after;
  Files initialised;
  long operations = 0;
};

TEST_F(DamagedCommitTest, AStagedFileBesideOneInPlaceStopsEveryRunUntilInitialised) {
  DamageBesideOneInPlace();
}

TEST_F(DamagedCommitTest, AStagedFileBeforeAnyIsInPlaceIsSetAside) { DamageBeforeAnyInPlace(); }

// The history file is a companion of the commit.
class DamagedCommitHistoryTest : public DamagedCommitTest {
 protected:
  bool WithHistory() const override { return true; }
};

TEST_F(DamagedCommitHistoryTest, AStagedFileBesideOneInPlaceStopsEveryRunUntilInitialised) {
  DamageBesideOneInPlace();
}

TEST_F(DamagedCommitHistoryTest, AStagedFileBeforeAnyIsInPlaceIsSetAside) {
  DamageBeforeAnyInPlace();
}

}  // namespace
}  // namespace zorvand::testing
