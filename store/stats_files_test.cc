#include "store/stats_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/crc32.h"
#include "platform/fake_platform.h"
#include "platform/replacement_file.h"
#include "store/commit_record.h"

namespace zorvand::store {
namespace {

using platform::FakePlatform;

const std::vector<std::string> JUST_THE_PAIR = {"ZORVAND.DAT", "ZORVIST.DAT"};
// StatusLine puts a space, the byte 0xFE and a space before the text and a newline after it, so
// the expected console output carries them too.
const std::string COMPLETING = " \xFE Completing the statistics update of an interrupted run\n";

// Both files old, then a pending pair of new contents.
PendingStats PendingPair(FakePlatform& os) {
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  PendingStats pending;
  // Neither file is finished here, unlike those of InitialiseStore and SaveUserStats, so the
  // commit is handed files that have only been written to.
  pending.Files.push_back(std::make_unique<platform::ReplacementFile>(os, DOOR_STATS_FILE));
  pending.Files.back()->Write("new doors");
  pending.Files.push_back(std::make_unique<platform::ReplacementFile>(os, USER_STATS_FILE));
  pending.Files.back()->Write("new users");
  return pending;
}

// A missing file shows as "-", which keeps it apart from an empty one in the comparisons.
std::string Pair(const FakePlatform& os) {
  return os.Content(DOOR_STATS_FILE).value_or("-") + " / " +
         os.Content(USER_STATS_FILE).value_or("-");
}

CommitEntry EntryFor(std::string_view target, std::string_view content) {
  return CommitEntry{std::string(target), content.size(),
                     platform::Crc32(platform::CRC32_START, content), std::nullopt};
}

// The record of a commit of "new doors" and "new users".
std::string NewPairRecord() {
  // The order is that in which PendingPair queues the files; the record is compared byte for byte
  // below, so the two must agree.
  return EncodeCommitRecord(std::vector<CommitEntry>{EntryFor(DOOR_STATS_FILE, "new doors"),
                                                     EntryFor(USER_STATS_FILE, "new users")});
}

TEST(StatsFilesTest, CommitPutsBothInPlaceAndLeavesNothingElse) {
  FakePlatform os;
  {
    // The scope ends before the checks, so they also cover the destruction of the pending files,
    // which must not touch what has been put in place.
    PendingStats pending = PendingPair(os);
    CommitStatsFiles(pending, os);
  }
  EXPECT_EQ(Pair(os), "new doors / new users");
  EXPECT_EQ(os.FileNames(), JUST_THE_PAIR);
}

// The record is written after both new files and before either is renamed.
TEST(StatsFilesTest, TheRecordStandsBetweenTheWrittenFilesAndTheirRenames) {
  for (int failing = 1;; ++failing) {
    FakePlatform probe;
    PendingStats probePending = PendingPair(probe);
    // Set only once the pending pair exists, so that the failure hits the commit and not the
    // preparation.
    probe.FailOperation(failing);
    try {
      CommitStatsFiles(probePending, probe);
      FAIL() << "no rename of the door file seen";
    } catch (const platform::IoError& error) {
      // The path is checked as well as the action, since the record is itself put in place by a
      // rename. Any other failure moves on to the next operation.
      if (error.Action() != "renaming" || error.Path() != "ZORVAND.DA$") continue;
      // The failed rename freezes the commit at the moment of interest: the record already has its
      // final name, while both new files still have their temporary ones.
      EXPECT_EQ(probe.Content(STATS_COMMIT_RECORD), NewPairRecord());
      EXPECT_EQ(probe.Content("ZORVAND.DA$"), "new doors");
      EXPECT_EQ(probe.Content("ZORVIST.DA$"), "new users");
      break;
    }
  }
}

// Every operation of the commit fails in turn; the pair that the next run
// sees (after its recovery) is all old or all new, and no temporary file
// stays behind.
TEST(StatsFilesTest, AFailureAtAnyStepLeavesBothOldOrBothNew) {
  for (int failing = 1;; ++failing) {
    FakePlatform os;
    PendingStats pending = PendingPair(os);
    int before = os.Operations();
    os.FailOperation(failing);
    bool failed = false;
    try {
      CommitStatsFiles(pending, os);
    } catch (const platform::IoError&) {
      failed = true;
    }
    // Destroys the replacement files, as the end of the failed run would, before recovery plays
    // the part of the next run.
    pending = PendingStats{};
    // The first commit that goes through means the failure number has passed the last operation.
    // Such a commit must have counted more than six operations, so that one counting hardly any
    // cannot end the loop unnoticed.
    if (!failed) {
      EXPECT_GT(os.Operations() - before, 6) << "the commit has more steps than the test saw";
      break;
    }
    os.FailOperation(0);
    RecoverStatsFiles(os);
    std::string pair = Pair(os);
    EXPECT_TRUE(pair == "old doors / old users" || pair == "new doors / new users")
        << "operation " << failing << ": " << pair;
    // This list also rules out ZORVAND.BAD: a commit that merely failed must not leave a record
    // that recovery then rejects.
    EXPECT_EQ(os.FileNames(), JUST_THE_PAIR) << "operation " << failing;
  }
}

TEST(StatsFilesTest, RecoveryFinishesAProvenCommit) {
  static const struct {
    const char* name;
    // The two flags say which renames were done before the kill. The door file goes first, so
    // there is no case with only the user file renamed.
    bool doorRenamed;
    bool userRenamed;
  } cases[] = {{"killed before any file was renamed", false, false},
               {"killed after the door file was renamed", true, false},
               {"killed before the record was removed", true, true}};
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(STATS_COMMIT_RECORD, NewPairRecord());
    os.AddFile(DOOR_STATS_FILE, c.doorRenamed ? "new doors" : "old doors");
    os.AddFile(USER_STATS_FILE, c.userRenamed ? "new users" : "old users");
    // A rename takes the temporary name away, so a file has its new content under exactly one of
    // the two names. After the door rename, for instance, "new doors" is in ZORVAND.DAT and
    // ZORVAND.DA$ is gone; recovery must accept that as proof.
    if (!c.doorRenamed) os.AddFile("ZORVAND.DA$", "new doors");
    if (!c.userRenamed) os.AddFile("ZORVIST.DA$", "new users");
    RecoverStatsFiles(os);
    EXPECT_EQ(Pair(os), "new doors / new users") << c.name;
    EXPECT_EQ(os.FileNames(), JUST_THE_PAIR) << c.name;
    // The line is expected even in the last case, where only the removal of the record was left to
    // do.
    EXPECT_EQ(os.Terminal.Output, COMPLETING) << c.name;
  }
}

// A file at the record's name that does not prove a complete commit is
// renamed aside, and nothing of what it names is put in place.
TEST(StatsFilesTest, RecoverySetsAsideWhatProvesNoCommit) {
  std::string record = NewPairRecord();
  // Recovery is called without companions below, so CONFIG.RA is a name it does not know, however
  // well formed the record is.
  std::string otherFile = EncodeCommitRecord(std::vector<CommitEntry>{
      EntryFor(DOOR_STATS_FILE, "new doors"), EntryFor("CONFIG.RA", "new users")});
  // Its one entry matches the staged door file, yet completing it would put new doors beside old
  // users, so the record must cover the whole pair.
  std::string doorsAlone =
      EncodeCommitRecord(std::vector<CommitEntry>{EntryFor(DOOR_STATS_FILE, "new doors")});
  // Both entries match the same staged file, so a check that only counted two proven entries would
  // take this for the pair.
  std::string twice = EncodeCommitRecord(std::vector<CommitEntry>{
      EntryFor(DOOR_STATS_FILE, "new doors"), EntryFor(DOOR_STATS_FILE, "new doors")});
  static const struct {
    const char* name;
    // What stands at the record's name. With a good record the staged files decide: "new door" has
    // 8 bytes where the record says 9, while "new USERS" has the right 9 and is told apart by its
    // CRC alone.
    std::string stray;
    const char* doorTemporary;  // null: none
    const char* userTemporary;
  } cases[] = {
      {"an empty file", "", "new doors", "new users"},
      {"a door file kept under that name", std::string(81 * 101, '\0'), nullptr, nullptr},
      {"a record cut short", record.substr(0, record.size() - 3), "new doors", "new users"},
      {"garbage", "\x1A\xFF garbage\r\n", "new doors", "new users"},
      {"a staged file short of its content", record, "new door", "new users"},
      {"a staged file with other content", record, "new doors", "new USERS"},
      {"a staged file missing, and not in place", record, "new doors", nullptr},
      {"a record naming a file that is not ours", otherFile, "new doors", "new users"},
      {"a record naming one file twice", twice, "new doors", nullptr},
      {"a record of nothing", EncodeCommitRecord({}), nullptr, nullptr},
      {"a record of the door file alone", doorsAlone, "new doors", "new users"},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(DOOR_STATS_FILE, "old doors");
    os.AddFile(USER_STATS_FILE, "old users");
    os.AddFile(STATS_COMMIT_RECORD, c.stray);
    if (c.doorTemporary) os.AddFile("ZORVAND.DA$", c.doorTemporary);
    if (c.userTemporary) os.AddFile("ZORVIST.DA$", c.userTemporary);
    RecoverStatsFiles(os);
    EXPECT_EQ(Pair(os), "old doors / old users") << c.name;
    // The rejected file keeps its content unchanged, so it can still be examined or put back by
    // hand.
    EXPECT_EQ(os.Content("ZORVAND.BAD"), c.stray) << c.name;
    // The staged files are gone too: once the record is refused, nothing can complete them.
    EXPECT_EQ(os.FileNames(),
              (std::vector<std::string>{"ZORVAND.BAD", "ZORVAND.DAT", "ZORVIST.DAT"}))
        << c.name;
    EXPECT_EQ(os.Terminal.Output,
              " \xFE ZORVAND.NEW is not a complete statistics update: renamed to ZORVAND.BAD, "
              "the statistics stay as they were\n")
        << c.name;
  }
}

TEST(StatsFilesTest, AnOlderFileSetAsideIsKept) {
  FakePlatform os;
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  os.AddFile("ZORVAND.BAD", "first");
  os.AddFile("ZORVAND.BA1", "second");
  // ZORVAND.BAD and ZORVAND.BA1 are taken, so the third file must go to the next name in
  // STATS_SET_ASIDE, ZORVAND.BA2.
  os.AddFile(STATS_COMMIT_RECORD, "third");
  RecoverStatsFiles(os);
  EXPECT_EQ(os.Content("ZORVAND.BAD"), "first");
  EXPECT_EQ(os.Content("ZORVAND.BA1"), "second");
  EXPECT_EQ(os.Content("ZORVAND.BA2"), "third");
  EXPECT_NE(os.Terminal.Output.find("renamed to ZORVAND.BA2"), std::string::npos);
}

TEST(StatsFilesTest, RecoveryRemovesWhatAnUncommittedRunLeft) {
  FakePlatform os;
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  os.AddFile("ZORVAND.DA$", "half");
  os.AddFile("ZORVIST.DA$", "half");
  // The temporary name of the record itself. Until it is renamed the record does not count, so the
  // run that left it had not committed.
  os.AddFile("ZORVAND.NE$", "half");
  RecoverStatsFiles(os);
  EXPECT_EQ(Pair(os), "old doors / old users");
  EXPECT_EQ(os.FileNames(), JUST_THE_PAIR);
  // Clearing these leftovers changes no statistics and is done without a message.
  EXPECT_EQ(os.Terminal.Output, "");
}

// The pair and a companion file, which the commit puts in place with them.
const std::string_view COMPANION = "ZORVHIST.CSV";

PendingStats PendingTriple(FakePlatform& os) {
  PendingStats pending = PendingPair(os);
  os.AddFile(COMPANION, "old history");
  pending.Files.push_back(std::make_unique<platform::ReplacementFile>(os, COMPANION));
  pending.Files.back()->Write("new history");
  return pending;
}

std::string Triple(const FakePlatform& os) {
  return Pair(os) + " / " + os.Content(COMPANION).value_or("-");
}

// Every operation of the commit fails in turn, as above, with a companion.
// (A kill at every operation is the end-to-end fault test's.)
TEST(StatsFilesTest, ACompanionIsOldOrNewWithThePair) {
  // FileNames lists by name, not in the order of the commit, so the companion stands between the
  // pair here although it is put in place last.
  const std::vector<std::string> names = {"ZORVAND.DAT", "ZORVHIST.CSV", "ZORVIST.DAT"};
  for (int failing = 1;; ++failing) {
    FakePlatform os;
    PendingStats pending = PendingTriple(os);
    os.FailOperation(failing);
    bool failed = false;
    try {
      CommitStatsFiles(pending, os);
    } catch (const platform::IoError&) {
      failed = true;
    }
    pending = PendingStats{};
    if (!failed) {
      EXPECT_EQ(Triple(os), "new doors / new users / new history");
      // The number is at least 6 here, which means that at least five different operations were
      // made to fail first.
      EXPECT_GT(failing, 5) << "the commit has more steps than the test saw";
      break;
    }
    os.FailOperation(0);
    // Recovery has to be told of the companion; otherwise a record naming it would be set aside
    // instead of completed.
    std::string_view companions[] = {COMPANION};
    RecoverStatsFiles(os, companions);
    std::string triple = Triple(os);
    EXPECT_TRUE(triple == "old doors / old users / old history" ||
                triple == "new doors / new users / new history")
        << "operation " << failing << ": " << triple;
    EXPECT_EQ(os.FileNames(), names) << "operation " << failing;
  }
}

TEST(StatsFilesTest, RecoveryPutsAStagedCompanionInPlace) {
  FakePlatform os;
  os.AddFile(STATS_COMMIT_RECORD,
             EncodeCommitRecord(std::vector<CommitEntry>{EntryFor(DOOR_STATS_FILE, "new doors"),
                                                         EntryFor(USER_STATS_FILE, "new users"),
                                                         EntryFor(COMPANION, "new history")}));
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile("ZORVAND.DA$", "new doors");
  // The user file is already in place while the door file before it and the companion after it are
  // still staged. Recovery must therefore judge each file by itself and not assume that the
  // renames stopped at one point in the list.
  os.AddFile(USER_STATS_FILE, "new users");
  os.AddFile(COMPANION, "old history");
  os.AddFile("ZORVHIST.CS$", "new history");
  std::string_view companions[] = {COMPANION};
  RecoverStatsFiles(os, companions);
  EXPECT_EQ(Triple(os), "new doors / new users / new history");
  EXPECT_EQ(os.FileNames(),
            (std::vector<std::string>{"ZORVAND.DAT", "ZORVHIST.CSV", "ZORVIST.DAT"}));
}

// A record of the pair and the companion, beside files of which some are
// in place: a record that fails its proof with one in place leaves neither
// the old set whole nor the new one.
struct MixedSet {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  const char* failed;  // the file the report names
};

std::string TripleRecord() {
  return EncodeCommitRecord(std::vector<CommitEntry>{EntryFor(DOOR_STATS_FILE, "new doors"),
                                                     EntryFor(USER_STATS_FILE, "new users"),
                                                     EntryFor(COMPANION, "new history")});
}

const std::vector<MixedSet>& MixedSets() {
  static const std::vector<MixedSet> sets = {
      {"the door file in place, the user file staged and changed",
       {{"ZORVAND.DAT", "new doors"},
        {"ZORVIST.DAT", "old users"},
        {"ZORVIST.DA$", "new USERS"},
        {"ZORVHIST.CSV", "old history"},
        {"ZORVHIST.CS$", "new history"}},
       "ZORVIST.DA$"},
      {"the door file in place, the history staged and cut short",
       {{"ZORVAND.DAT", "new doors"},
        {"ZORVIST.DAT", "old users"},
        {"ZORVIST.DA$", "new users"},
        {"ZORVHIST.CSV", "old history"},
        {"ZORVHIST.CS$", "new histor"}},
       "ZORVHIST.CS$"},
      {"the pair in place, the history staged and changed",
       {{"ZORVAND.DAT", "new doors"},
        {"ZORVIST.DAT", "new users"},
        {"ZORVHIST.CSV", "old history"},
        {"ZORVHIST.CS$", "new HISTORY"}},
       "ZORVHIST.CS$"},
      {"the user file in place, the door file staged and changed",
       {{"ZORVAND.DAT", "old doors"},
        {"ZORVAND.DA$", "new DOORS"},
        {"ZORVIST.DAT", "new users"},
        {"ZORVHIST.CSV", "old history"},
        {"ZORVHIST.CS$", "new history"}},
       "ZORVAND.DA$"},
      {"the door file in place, the user file neither staged nor in place",
       {{"ZORVAND.DAT", "new doors"},
        {"ZORVIST.DAT", "old users"},
        {"ZORVHIST.CSV", "old history"},
        {"ZORVHIST.CS$", "new history"}},
       "ZORVIST.DAT"},
  };
  return sets;
}

FakePlatform WithMixedSet(const MixedSet& set) {
  FakePlatform os;
  os.AddFile(STATS_COMMIT_RECORD, TripleRecord());
  for (const auto& [name, content] : set.files) os.AddFile(name, content);
  return os;
}

std::map<std::string, std::string> AllFiles(const FakePlatform& os) {
  std::map<std::string, std::string> files;
  for (const std::string& name : os.FileNames()) files[name] = *os.Content(name);
  return files;
}

// A normal run stops with the report that names the file, and every file,
// the record and the staged ones too, stays as it is for the sysop.
TEST(StatsFilesTest, ARecordThatFailsWithAFileInPlaceStopsTheRunAndChangesNothing) {
  std::string_view companions[] = {COMPANION};
  for (const MixedSet& set : MixedSets()) {
    FakePlatform os = WithMixedSet(set);
    std::map<std::string, std::string> before = AllFiles(os);
    int operations = os.Operations();
    try {
      RecoverStatsFiles(os, companions);
      ADD_FAILURE() << set.name << ": the run went on";
    } catch (const platform::IoError& error) {
      EXPECT_EQ(error.Code(), platform::DOS_READ_PAST_END) << set.name;
      EXPECT_EQ(std::string(error.what()), "I/O error 100 (read past end of file) checking " +
                                               std::string(set.failed) +
                                               ": it is not the file that ZORVAND.NEW lists")
          << set.name;
    }
    EXPECT_EQ(AllFiles(os), before) << set.name;
    EXPECT_EQ(os.Operations(), operations) << set.name;
    EXPECT_EQ(os.Terminal.Output, "") << set.name;
    // A reader stops the same way, and also changes nothing.
    EXPECT_THROW(StagedFilesOfLastCommit(os, companions), platform::IoError) << set.name;
    EXPECT_EQ(AllFiles(os), before) << set.name;
  }
}

// The initialisation run, which replaces the whole set, sets such a record
// aside and removes the staged files; the files under their own names stay
// for it to replace.
TEST(StatsFilesTest, StartingAfreshSetsAsideARecordThatFailsWithAFileInPlace) {
  std::string_view companions[] = {COMPANION};
  for (const MixedSet& set : MixedSets()) {
    FakePlatform os = WithMixedSet(set);
    std::map<std::string, std::string> expected;
    for (const auto& [name, content] : set.files) {
      if (name.back() != '$') expected[name] = content;
    }
    expected["ZORVAND.BAD"] = TripleRecord();
    RecoverStatsFiles(os, companions, /*startingAfresh=*/true);
    EXPECT_EQ(AllFiles(os), expected) << set.name;
    EXPECT_EQ(os.Terminal.Output,
              " \xFE ZORVAND.NEW is not a complete statistics update: renamed to ZORVAND.BAD, "
              "the statistics stay as they were\n")
        << set.name;
  }
}

// What a reader reads instead of a file under its own name: the staged
// files of a proven commit, and nothing else; it changes nothing.
TEST(StatsFilesTest, AReaderReadsTheStagedFilesOfAProvenCommitOnly) {
  static const struct {
    const char* name;
    bool withRecord;
    bool doorStaged;
    bool userStaged;
    std::vector<std::string> readInstead;
  } cases[] = {
      {"no record", false, true, true, {}},
      {"a proven commit, both staged", true, true, true, {"ZORVAND.DAT", "ZORVIST.DAT"}},
      {"a proven commit, the door file in place", true, false, true, {"ZORVIST.DAT"}},
      {"a proven commit, both in place", true, false, false, {}},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    if (c.withRecord) os.AddFile(STATS_COMMIT_RECORD, NewPairRecord());
    os.AddFile(DOOR_STATS_FILE, c.doorStaged ? "old doors" : "new doors");
    os.AddFile(USER_STATS_FILE, c.userStaged ? "old users" : "new users");
    if (c.doorStaged) os.AddFile("ZORVAND.DA$", "new doors");
    if (c.userStaged) os.AddFile("ZORVIST.DA$", "new users");
    std::map<std::string, std::string> before = AllFiles(os);
    std::vector<std::string> targets;
    for (const StagedFile& staged : StagedFilesOfLastCommit(os)) {
      targets.push_back(staged.Target);
      EXPECT_EQ(staged.Temporary, platform::TemporaryNameFor(staged.Target)) << c.name;
    }
    EXPECT_EQ(targets, c.readInstead) << c.name;
    EXPECT_EQ(AllFiles(os), before) << c.name;
    EXPECT_EQ(os.Terminal.Output, "") << c.name;
  }
  // A record that proves no commit, none of whose files is in place: the
  // files as they stand are the last commit's.
  FakePlatform os;
  os.AddFile(STATS_COMMIT_RECORD, "garbage");
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  os.AddFile("ZORVAND.DA$", "new DOORS");
  EXPECT_TRUE(StagedFilesOfLastCommit(os).empty());
  EXPECT_EQ(os.Content(STATS_COMMIT_RECORD), "garbage");
}

// --- The state file, which goes with the commit but outside its record ---

core::StateRecord StateOf(std::string_view path) {
  core::StateRecord record;
  record.Logs.emplace_back();
  record.Logs.back().Path = std::string(path);
  record.Logs.back().Moment = "261220055959";
  return record;
}

const std::string OLD_STATE = core::EncodeStateFile(StateOf("OLD.LOG"));
const std::string NEW_STATE = core::EncodeStateFile(StateOf("NEW.LOG"));

// The pair pending, with the state file of this run, beside the old state
// file.
PendingStats PendingPairAndState(FakePlatform& os) {
  PendingStats pending = PendingPair(os);
  os.AddFile(core::STATE_FILE, OLD_STATE);
  pending.State = StateOf("NEW.LOG");
  return pending;
}

std::string State(const FakePlatform& os) {
  std::optional<std::string> state = os.Content(core::STATE_FILE);
  return !state ? "none" : *state == OLD_STATE ? "old" : *state == NEW_STATE ? "new" : "other";
}

// The state file is written after both files are in place, and before the
// record goes.
TEST(StatsFilesTest, TheStateFileIsWrittenOnceTheFilesOfTheRecordAreInPlace) {
  FakePlatform os;
  PendingStats pending = PendingPairAndState(os);
  os.Created.clear();
  CommitStatsFiles(pending, os);
  EXPECT_EQ(os.Created, (std::vector<std::string>{"ZORVAND.NE$", "ZORVLAST.DA$"}));
  EXPECT_EQ(State(os), "new");
  EXPECT_EQ(os.FileNames(),
            (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT", "ZORVLAST.DAT"}));
  for (int failing = 1;; ++failing) {
    FakePlatform probe;
    PendingStats probePending = PendingPairAndState(probe);
    probe.FailOperation(failing);
    try {
      CommitStatsFiles(probePending, probe);
      FAIL() << "no step of the state file seen";
    } catch (const platform::IoError& error) {
      if (error.Path() != "ZORVLAST.DA$") continue;
      EXPECT_EQ(Pair(probe), "new doors / new users") << error.what();
      EXPECT_TRUE(probe.Content(STATS_COMMIT_RECORD)) << error.what();
      break;
    }
  }
}

// Every operation of a commit with the state file fails in turn: once the
// next run has recovered, the pair is old or new, the state file is the
// old one or, with the new pair, the new one, and nothing else stays.
TEST(StatsFilesTest, AFailureAtAnyStepLeavesTheStateFileOldOrNewWithThePair) {
  const std::vector<std::string> names = {"ZORVAND.DAT", "ZORVIST.DAT", "ZORVLAST.DAT"};
  int stateSteps = 0;
  for (int failing = 1;; ++failing) {
    FakePlatform os;
    PendingStats pending = PendingPairAndState(os);
    os.FailOperation(failing);
    bool failed = false;
    try {
      CommitStatsFiles(pending, os);
    } catch (const platform::IoError& error) {
      failed = true;
      stateSteps += error.Path() == "ZORVLAST.DA$";
    }
    pending = PendingStats{};
    if (!failed) break;
    os.FailOperation(0);
    RecoverStatsFiles(os);
    std::string pair = Pair(os);
    std::string state = State(os);
    EXPECT_TRUE((pair == "old doors / old users" && state == "old") ||
                (pair == "new doors / new users" && (state == "old" || state == "new")))
        << "operation " << failing << ": " << pair << ", state file " << state;
    EXPECT_EQ(os.FileNames(), names) << "operation " << failing;
  }
  EXPECT_EQ(stateSteps, 4) << "its creation, write, close and rename";
}

// A run that finishes a commit puts a staged state file in place only
// when it passes its own proof; a run that finds no commit removes it.
TEST(StatsFilesTest, RecoveryPutsAProvenStagedStateFileInPlace) {
  std::string cut = NEW_STATE.substr(0, NEW_STATE.size() - 1);
  static const struct {
    const char* name;
    bool record;
    std::string staged;
    const char* state;
  } cases[] = {
      {"a commit, a whole state file staged", true, NEW_STATE, "new"},
      {"a commit, the staged state file cut short", true, cut, "old"},
      {"a commit, no state file staged", true, "", "old"},
      {"no commit, a whole state file staged", false, NEW_STATE, "old"},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(DOOR_STATS_FILE, c.record ? "new doors" : "old doors");
    os.AddFile(USER_STATS_FILE, c.record ? "new users" : "old users");
    if (c.record) os.AddFile(STATS_COMMIT_RECORD, NewPairRecord());
    os.AddFile(core::STATE_FILE, OLD_STATE);
    if (!c.staged.empty()) os.AddFile("ZORVLAST.DA$", c.staged);
    RecoverStatsFiles(os);
    EXPECT_EQ(State(os), c.state) << c.name;
    EXPECT_EQ(os.FileNames(),
              (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT", "ZORVLAST.DAT"}))
        << c.name;
  }
}

TEST(StatsFilesTest, ACommitThatRemovesTheStateFile) {
  FakePlatform os;
  PendingStats pending = PendingPair(os);
  os.AddFile(core::STATE_FILE, OLD_STATE);
  pending.RemovesState = true;
  CommitStatsFiles(pending, os);
  EXPECT_EQ(State(os), "none");
  EXPECT_EQ(os.FileNames(), JUST_THE_PAIR);
  // Without either, the state file stays as it was.
  PendingStats neither = PendingPair(os);
  os.AddFile(core::STATE_FILE, OLD_STATE);
  CommitStatsFiles(neither, os);
  EXPECT_EQ(State(os), "old");
}

}  // namespace
}  // namespace zorvand::store
