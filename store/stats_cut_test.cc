// A commit that cuts a file where it stands and appends rows to it, beside
// the pair it renames: the cut comes after every rename, the part kept is
// proven before the record is written and before a recovery cuts, and a
// failure or a kill at any step ends with the set all old or all new.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/crc32.h"
#include "platform/fake_platform.h"
#include "platform/replacement_file.h"
#include "store/commit_record.h"
#include "store/stats_files.h"

namespace zorvand::store {
namespace {

using platform::FakePlatform;

constexpr std::string_view HISTORY = "ZORVHIST.CSV";
constexpr std::string_view ROWS = "ZORVHIST.CS$";
const std::string_view COMPANIONS[] = {HISTORY};
const std::string OLD_HISTORY = "date\n2026-12-18,a\n2026-12-19,b\n";
const std::string KEPT = "date\n2026-12-18,a\n";  // the old history up to its cut
const std::string NEW_ROWS = "2026-12-19,b+\n2026-12-20,c\n";
const std::string NEW_HISTORY = KEPT + NEW_ROWS;
const std::string COMPLETING = " \xFE Completing the statistics update of an interrupted run\n";

std::uint32_t Crc(std::string_view bytes) { return platform::Crc32(platform::CRC32_START, bytes); }

CommitEntry EntryFor(std::string_view target, std::string_view content) {
  return CommitEntry{std::string(target), content.size(), Crc(content), std::nullopt};
}

CommitEntry CutEntry() {
  return CommitEntry{std::string(HISTORY), NEW_ROWS.size(), Crc(NEW_ROWS),
                     CommitCut{OLD_HISTORY.size(), KEPT.size(), Crc(KEPT)}};
}

std::string CutRecord() {
  return EncodeCommitRecord(std::vector<CommitEntry>{
      EntryFor(DOOR_STATS_FILE, "new doors"), EntryFor(USER_STATS_FILE, "new users"), CutEntry()});
}

// The old set, then the new pair and the history's rows pending.
PendingStats PendingCut(FakePlatform& os) {
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  os.AddFile(HISTORY, OLD_HISTORY);
  PendingStats pending;
  pending.Files.push_back(std::make_unique<platform::ReplacementFile>(os, DOOR_STATS_FILE));
  pending.Files.back()->Write("new doors");
  pending.Files.push_back(std::make_unique<platform::ReplacementFile>(os, USER_STATS_FILE));
  pending.Files.back()->Write("new users");
  auto rows = std::make_unique<platform::ReplacementFile>(os, HISTORY);
  rows->Write(NEW_ROWS);
  pending.Appends.push_back(
      platform::StagedAppend{OLD_HISTORY.size(), KEPT.size(), Crc(KEPT), std::move(rows)});
  return pending;
}

std::string Triple(const FakePlatform& os) {
  return os.Content(DOOR_STATS_FILE).value_or("-") + " / " +
         os.Content(USER_STATS_FILE).value_or("-") + " / " + os.Content(HISTORY).value_or("-");
}

const std::string ALL_OLD = "old doors / old users / " + OLD_HISTORY;
const std::string ALL_NEW = "new doors / new users / " + NEW_HISTORY;
const std::vector<std::string> THE_SET = {"ZORVAND.DAT", "ZORVHIST.CSV", "ZORVIST.DAT"};

std::map<std::string, std::string> AllFiles(const FakePlatform& os) {
  std::map<std::string, std::string> files;
  for (const std::string& name : os.FileNames()) files[name] = *os.Content(name);
  return files;
}

TEST(StatsCutTest, TheHistoryIsCutWhereItStands) {
  FakePlatform os;
  std::uint64_t inode = 0;
  {
    PendingStats pending = PendingCut(os);
    inode = os.FileAt(HISTORY)->Inode;
    CommitStatsFiles(pending, os);
  }
  EXPECT_EQ(Triple(os), ALL_NEW);
  EXPECT_EQ(os.FileNames(), THE_SET);
  EXPECT_EQ(os.FileAt(HISTORY)->Inode, inode) << "the file was replaced, not cut";
}

// The steps of the commit, as the failure of each in turn names them: the
// record, the renames, then the cut and the append.
TEST(StatsCutTest, TheCutComesAfterEveryRename) {
  std::vector<std::string> steps;
  for (int failing = 1;; ++failing) {
    FakePlatform os;
    PendingStats pending = PendingCut(os);
    os.FailOperation(failing);
    try {
      CommitStatsFiles(pending, os);
      break;
    } catch (const platform::IoError& error) {
      steps.push_back(error.Action() + " " + error.Path());
    }
  }
  const std::vector<std::string> expected = {
      "closing ZORVAND.DA$",  "closing ZORVIST.DA$",  "closing ZORVHIST.CS$",
      "creating ZORVAND.NE$", "writing ZORVAND.NE$",  "closing ZORVAND.NE$",
      "renaming ZORVAND.NE$", "renaming ZORVAND.DA$", "renaming ZORVIST.DA$",
      "opening ZORVHIST.CSV", "cutting ZORVHIST.CSV", "writing ZORVHIST.CSV",
      "closing ZORVHIST.CSV"};
  EXPECT_EQ(steps, expected);
}

// Every operation of the commit fails in turn; after the next run's
// recovery the set is all old or all new, and nothing else is left.
TEST(StatsCutTest, AFailureAtAnyStepEndsOldOrNew) {
  for (int failing = 1;; ++failing) {
    FakePlatform os;
    PendingStats pending = PendingCut(os);
    os.FailOperation(failing);
    bool failed = false;
    try {
      CommitStatsFiles(pending, os);
    } catch (const platform::IoError&) {
      failed = true;
    }
    pending = PendingStats{};
    if (!failed) break;
    os.FailOperation(0);
    RecoverStatsFiles(os, COMPANIONS);
    std::string triple = Triple(os);
    EXPECT_TRUE(triple == ALL_OLD || triple == ALL_NEW)
        << "operation " << failing << ": " << triple;
    EXPECT_EQ(os.FileNames(), THE_SET) << "operation " << failing;
  }
}

// A history that is no longer what the run read when it comes to commit:
// nothing is committed, and every file stays as it was.
TEST(StatsCutTest, AHistoryChangedSinceItWasReadStopsTheCommitBeforeTheRecord) {
  static const struct {
    const char* name;
    void (*change)(FakePlatform&);
  } cases[] = {
      {"a line added", [](FakePlatform& os) { os.AddFile(HISTORY, OLD_HISTORY + "x\n"); }},
      {"a byte before the cut changed",
       [](FakePlatform& os) {
         std::string edited = OLD_HISTORY;
         edited[7] = 'X';
         os.AddFile(HISTORY, edited);
       }},
      {"a second name", [](FakePlatform& os) { os.FileAt(HISTORY)->Links = 2; }},
      {"a link", [](FakePlatform& os) { os.FileAt(HISTORY)->SymbolicLink = true; }},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    std::map<std::string, std::string> before;
    {
      PendingStats pending = PendingCut(os);
      c.change(os);
      before = AllFiles(os);
      try {
        CommitStatsFiles(pending, os);
        ADD_FAILURE() << c.name << ": committed";
      } catch (const platform::IoError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "I/O error 100 (read past end of file) checking ZORVHIST.CSV: it changed while "
                  "the run read it")
            << c.name;
      }
    }
    before.erase("ZORVAND.DA$");
    before.erase("ZORVIST.DA$");
    before.erase("ZORVHIST.CS$");
    EXPECT_EQ(AllFiles(os), before) << c.name;
  }
}

// A run killed at each moment after the record is in place: the next run
// proves the record and finishes the commit, cutting again where the
// history is already cut.
TEST(StatsCutTest, RecoveryFinishesTheCutWhereverTheKillCameIn) {
  static const struct {
    const char* name;
    bool pairRenamed;
    std::string history;
    bool rowsStaged;
  } cases[] = {
      {"before any rename", false, OLD_HISTORY, true},
      {"after the renames, before the cut", true, OLD_HISTORY, true},
      {"after the cut", true, KEPT, true},
      {"in the append", true, KEPT + NEW_ROWS.substr(0, 5), true},
      {"after the append", true, NEW_HISTORY, true},
      {"the rows removed before the record", true, NEW_HISTORY, false},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(STATS_COMMIT_RECORD, CutRecord());
    os.AddFile(DOOR_STATS_FILE, c.pairRenamed ? "new doors" : "old doors");
    os.AddFile(USER_STATS_FILE, c.pairRenamed ? "new users" : "old users");
    if (!c.pairRenamed) os.AddFile("ZORVAND.DA$", "new doors");
    if (!c.pairRenamed) os.AddFile("ZORVIST.DA$", "new users");
    os.AddFile(HISTORY, c.history);
    if (c.rowsStaged) os.AddFile(ROWS, NEW_ROWS);
    RecoverStatsFiles(os, COMPANIONS);
    EXPECT_EQ(Triple(os), ALL_NEW) << c.name;
    EXPECT_EQ(os.FileNames(), THE_SET) << c.name;
    EXPECT_EQ(os.Terminal.Output, COMPLETING) << c.name;
  }
}

// A record whose history or rows fail the proof: with a file in place, and
// the history counts as one once its length is not what the run found,
// every run stops and nothing changes; with none, the record is set aside
// and the old set stays.
TEST(StatsCutTest, AHistoryOrRowsThatFailTheProof) {
  std::string edited = OLD_HISTORY;
  edited[7] = 'X';
  static const struct {
    const char* name;
    bool pairRenamed;
    std::string history;
    std::string rows;
    bool link;
    const char* stopsNaming;  // empty: set aside
  } cases[] = {
      {"the pair in place, the rows changed", true, OLD_HISTORY, "2026-12-19,B+\n2026-12-20,c\n",
       false, "ZORVHIST.CS$"},
      {"the pair in place, the kept part changed", true, edited, NEW_ROWS, false, "ZORVHIST.CSV"},
      {"the pair in place, the history a link", true, OLD_HISTORY, NEW_ROWS, true, "ZORVHIST.CSV"},
      {"the pair in place, the history shorter than its cut", true, "date\n", NEW_ROWS, false,
       "ZORVHIST.CSV"},
      {"the pair staged, the history cut, the rows changed", false, KEPT,
       "2026-12-19,B+\n2026-12-20,c\n", false, "ZORVHIST.CS$"},
      {"the pair staged, the history as found, the rows changed", false, OLD_HISTORY,
       "2026-12-19,B+\n2026-12-20,c\n", false, ""},
      {"the pair staged, the kept part changed", false, edited, NEW_ROWS, false, ""},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(STATS_COMMIT_RECORD, CutRecord());
    os.AddFile(DOOR_STATS_FILE, c.pairRenamed ? "new doors" : "old doors");
    os.AddFile(USER_STATS_FILE, c.pairRenamed ? "new users" : "old users");
    if (!c.pairRenamed) os.AddFile("ZORVAND.DA$", "new doors");
    if (!c.pairRenamed) os.AddFile("ZORVIST.DA$", "new users");
    os.AddFile(HISTORY, c.history);
    os.FileAt(HISTORY)->SymbolicLink = c.link;
    os.AddFile(ROWS, c.rows);
    std::map<std::string, std::string> before = AllFiles(os);
    if (*c.stopsNaming) {
      try {
        RecoverStatsFiles(os, COMPANIONS);
        ADD_FAILURE() << c.name << ": the run went on";
      } catch (const platform::IoError& error) {
        EXPECT_EQ(std::string(error.what()), "I/O error 100 (read past end of file) checking " +
                                                 std::string(c.stopsNaming) +
                                                 ": it is not the file that ZORVAND.NEW lists")
            << c.name;
      }
      EXPECT_EQ(AllFiles(os), before) << c.name;
      EXPECT_THROW(StagedFilesOfLastCommit(os, COMPANIONS), platform::IoError) << c.name;
      continue;
    }
    RecoverStatsFiles(os, COMPANIONS);
    EXPECT_EQ(Triple(os), "old doors / old users / " + c.history) << c.name;
    EXPECT_EQ(os.Content("ZORVAND.BAD"), CutRecord()) << c.name;
  }
}

// Only the bytes just before the cut prove the part kept: a change further
// back is the sysop's, and is not what the commit proves.
TEST(StatsCutTest, TheProofIsTheSixtyFourKibibytesBeforeTheCut) {
  const std::string kept = "date\n" + std::string(platform::CUT_PROOF_SIZE, 'k');
  const std::string rows = "2026-12-20,c\n";
  const std::string record = EncodeCommitRecord(std::vector<CommitEntry>{
      EntryFor(DOOR_STATS_FILE, "new doors"), EntryFor(USER_STATS_FILE, "new users"),
      CommitEntry{std::string(HISTORY), rows.size(), Crc(rows),
                  CommitCut{kept.size() + 3, kept.size(),
                            Crc(std::string(platform::CUT_PROOF_SIZE, 'k'))}}});
  for (std::size_t changed : {std::size_t{4}, std::size_t{5}}) {
    FakePlatform os;
    os.AddFile(STATS_COMMIT_RECORD, record);
    os.AddFile(DOOR_STATS_FILE, "new doors");
    os.AddFile(USER_STATS_FILE, "new users");
    std::string history = kept + "old";
    history[changed] = 'X';
    os.AddFile(HISTORY, history);
    os.AddFile(ROWS, rows);
    if (changed == 4) {
      RecoverStatsFiles(os, COMPANIONS);
      EXPECT_EQ(os.Content(HISTORY), history.substr(0, kept.size()) + rows);
    } else {
      EXPECT_THROW(RecoverStatsFiles(os, COMPANIONS), platform::IoError);
    }
  }
}

// A reader of a commit cut short reads the part kept, then the rows.
TEST(StatsCutTest, AReaderReadsTheKeptPartAndTheStagedRows) {
  static const struct {
    const char* name;
    std::string history;
    bool rowsStaged;
    bool readsInstead;
  } cases[] = {
      {"before the cut", OLD_HISTORY, true, true},
      {"in the append", KEPT + NEW_ROWS.substr(0, 5), true, true},
      {"the append done", NEW_HISTORY, false, false},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(STATS_COMMIT_RECORD, CutRecord());
    os.AddFile(DOOR_STATS_FILE, "new doors");
    os.AddFile(USER_STATS_FILE, "new users");
    os.AddFile(HISTORY, c.history);
    if (c.rowsStaged) os.AddFile(ROWS, NEW_ROWS);
    std::vector<StagedFile> staged = StagedFilesOfLastCommit(os, COMPANIONS);
    if (!c.readsInstead) {
      EXPECT_TRUE(staged.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(staged.size(), 1u) << c.name;
    EXPECT_EQ(staged[0].Target, HISTORY) << c.name;
    EXPECT_EQ(staged[0].Temporary, ROWS) << c.name;
    EXPECT_EQ(staged[0].CutAt, KEPT.size()) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::store
