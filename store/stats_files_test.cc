#include "store/stats_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace zorvand::store {
namespace {

using platform::FakePlatform;

// Both files old, then a pending pair of new contents.
PendingStats PendingPair(FakePlatform& os) {
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  PendingStats pending;
  pending.DoorFile = std::make_unique<platform::ReplacementFile>(os, DOOR_STATS_FILE);
  pending.DoorFile->Write("new doors");
  pending.UserFile = std::make_unique<platform::ReplacementFile>(os, USER_STATS_FILE);
  pending.UserFile->Write("new users");
  return pending;
}

std::string Pair(const FakePlatform& os) {
  return os.Content(DOOR_STATS_FILE).value_or("-") + " / " +
         os.Content(USER_STATS_FILE).value_or("-");
}

TEST(StatsFilesTest, CommitPutsBothInPlace) {
  FakePlatform os;
  {
    PendingStats pending = PendingPair(os);
    CommitStatsFiles(pending, os);
  }
  EXPECT_EQ(Pair(os), "new doors / new users");
  EXPECT_EQ(os.FileNames(), (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT"}));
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
    pending = PendingStats{};
    if (!failed) {
      EXPECT_GT(os.Operations() - before, 3) << "the commit has more steps than the test saw";
      break;
    }
    os.FailOperation(0);
    RecoverStatsFiles(os);
    std::string pair = Pair(os);
    EXPECT_TRUE(pair == "old doors / old users" || pair == "new doors / new users")
        << "operation " << failing << ": " << pair;
    EXPECT_EQ(os.FileNames(), (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT"}))
        << "operation " << failing;
  }
}

TEST(StatsFilesTest, RecoveryFinishesAStagedCommit) {
  static const struct {
    const char* name;
    bool userRenamed;
  } cases[] = {{"killed before the user file was renamed", false},
               {"killed before the door file was renamed", true}};
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile(DOOR_STATS_FILE, "old doors");
    os.AddFile(DOOR_STATS_STAGED, "new doors");
    os.AddFile(USER_STATS_FILE, c.userRenamed ? "new users" : "old users");
    if (!c.userRenamed) os.AddFile("ZORVIST.DA$", "new users");
    RecoverStatsFiles(os);
    EXPECT_EQ(Pair(os), "new doors / new users") << c.name;
    EXPECT_EQ(os.FileNames(), (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT"})) << c.name;
    EXPECT_EQ(os.Terminal.Output, " \xFE Completing the statistics update of an interrupted run\n")
        << c.name;
  }
}

TEST(StatsFilesTest, RecoveryRemovesWhatAnUncommittedRunLeft) {
  FakePlatform os;
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(USER_STATS_FILE, "old users");
  os.AddFile("ZORVAND.DA$", "half");
  os.AddFile("ZORVIST.DA$", "half");
  RecoverStatsFiles(os);
  EXPECT_EQ(Pair(os), "old doors / old users");
  EXPECT_EQ(os.FileNames(), (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT"}));
  EXPECT_EQ(os.Terminal.Output, "");
}

// The pair and a companion file, which the commit puts in place with them.
const std::string_view COMPANION = "ZORVHIST.CSV";

PendingStats PendingTriple(FakePlatform& os) {
  PendingStats pending = PendingPair(os);
  os.AddFile(COMPANION, "old history");
  pending.Companions.push_back(std::make_unique<platform::ReplacementFile>(os, COMPANION));
  pending.Companions.back()->Write("new history");
  return pending;
}

std::string Triple(const FakePlatform& os) {
  return Pair(os) + " / " + os.Content(COMPANION).value_or("-");
}

// Every operation of the commit fails in turn, as above, with a companion.
// (A kill at every operation is the end-to-end fault test's.)
TEST(StatsFilesTest, ACompanionIsOldOrNewWithThePair) {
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
      EXPECT_GT(failing, 5) << "the commit has more steps than the test saw";
      break;
    }
    os.FailOperation(0);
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
  os.AddFile(DOOR_STATS_FILE, "old doors");
  os.AddFile(DOOR_STATS_STAGED, "new doors");
  os.AddFile(USER_STATS_FILE, "new users");
  os.AddFile(COMPANION, "old history");
  os.AddFile("ZORVHIST.CS$", "new history");
  std::string_view companions[] = {COMPANION};
  RecoverStatsFiles(os, companions);
  EXPECT_EQ(Triple(os), "new doors / new users / new history");
  EXPECT_EQ(os.FileNames(),
            (std::vector<std::string>{"ZORVAND.DAT", "ZORVHIST.CSV", "ZORVIST.DAT"}));
}

}  // namespace
}  // namespace zorvand::store
