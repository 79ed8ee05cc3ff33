#include "store/stats_backup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "platform/replacement_file.h"
#include "store/stats_files.h"

namespace zorvand::store {
namespace {

// Files whose content says whether it was counted: "0" is nothing.
bool ZeroCountsNothing(std::string_view bytes) { return bytes == "0"; }

// Four files of a set: A and B replaced and there, C replaced and missing,
// D left as it is by this run; each with a backup from an older set.
std::vector<BackedUpFile> Set() {
  return {{"A.DAT", "A.BAK", ZeroCountsNothing, true},
          {"B.DAT", "B.BAK", ZeroCountsNothing, true},
          {"C.DAT", "C.BAK", ZeroCountsNothing, true},
          {"D.DAT", "D.BAK", ZeroCountsNothing, false}};
}

void AddOlderBackups(platform::FakePlatform& os) {
  for (const char* name : {"A.BAK", "B.BAK", "C.BAK", "D.BAK"}) {
    os.AddFile(name, std::string("older ") + name);
  }
}

// The new content of the files this run replaces, after the backups.
void AddNewFiles(platform::Platform& os, PendingStats& pending) {
  for (const char* name : {"A.DAT", "B.DAT"}) {
    auto file = std::make_unique<platform::ReplacementFile>(os, name);
    file->Write("new");
    file->Finish();
    pending.Files.push_back(std::move(file));
  }
}

TEST(StatsBackupTest, WhenOneFileCountsSomethingEveryReplacedFileIsKeptAndTheRestGoes) {
  platform::FakePlatform os;
  AddOlderBackups(os);
  os.AddFile("A.DAT", "0");
  os.AddFile("B.DAT", "12");
  os.AddFile("D.DAT", "34");
  PendingStats pending;
  AddNewFiles(os, pending);
  std::vector<BackedUpFile> set = Set();
  KeptBackups kept = KeepBackups(os, set, pending);

  ASSERT_EQ(pending.Files.size(), 4u);
  // The backups go in place first, in the order of the set.
  EXPECT_EQ(pending.Files[0]->Target(), "A.BAK");
  EXPECT_EQ(pending.Files[1]->Target(), "B.BAK");
  EXPECT_EQ(pending.Files[2]->Target(), "A.DAT");
  EXPECT_EQ(kept.Outdated, (std::vector<std::string_view>{"C.BAK", "D.BAK"}));
  EXPECT_EQ(os.Content("A.BAK"), "older A.BAK") << "nothing is in place before the commit";

  CommitStatsFiles(pending, os);
  RemoveOutdatedBackups(os, kept);
  EXPECT_EQ(os.Content("A.BAK"), "0");
  EXPECT_EQ(os.Content("B.BAK"), "12");
  EXPECT_FALSE(os.Exists("C.BAK"));
  EXPECT_FALSE(os.Exists("D.BAK"));
  EXPECT_EQ(os.Content("A.DAT"), "new");
  EXPECT_EQ(os.Content("D.DAT"), "34") << "a file that is not replaced is not touched";
  EXPECT_EQ(os.FileNames(),
            (std::vector<std::string>{"A.BAK", "A.DAT", "B.BAK", "B.DAT", "D.DAT"}));
}

// A file that is not replaced never decides: D counts, but the run leaves
// it alone, and what the run replaces holds nothing.
TEST(StatsBackupTest, WhenNothingReplacedCountsTheOlderBackupsStay) {
  platform::FakePlatform os;
  AddOlderBackups(os);
  os.AddFile("A.DAT", "0");
  os.AddFile("D.DAT", "34");
  PendingStats pending;
  AddNewFiles(os, pending);
  std::vector<BackedUpFile> set = Set();
  KeptBackups kept = KeepBackups(os, set, pending);

  EXPECT_EQ(pending.Files.size(), 2u);
  EXPECT_TRUE(kept.Outdated.empty());
  CommitStatsFiles(pending, os);
  RemoveOutdatedBackups(os, kept);
  for (const char* name : {"A.BAK", "B.BAK", "C.BAK", "D.BAK"}) {
    EXPECT_EQ(os.Content(name), std::string("older ") + name);
  }
}

// A backup that may not be replaced (made read-only to keep it) and a read
// that fails stop before anything is written.
TEST(StatsBackupTest, AFailureLeavesPendingAndTheDiskAsTheyWere) {
  for (bool readOnlyBackup : {true, false}) {
    platform::FakePlatform os;
    os.AddFile("A.DAT", "12");
    os.AddFile("B.DAT", "34");
    os.AddFile("B.BAK", "older", readOnlyBackup);
    if (!readOnlyBackup) os.BadBlockAt = 1;
    PendingStats pending;
    std::vector<BackedUpFile> set = Set();
    try {
      KeepBackups(os, set, pending);
      ADD_FAILURE() << "no failure, read-only backup " << readOnlyBackup;
    } catch (const platform::IoError& error) {
      EXPECT_EQ(error.Code(),
                readOnlyBackup ? platform::DOS_ACCESS_DENIED : platform::DOS_READ_PAST_END);
    }
    EXPECT_TRUE(pending.Files.empty());
    EXPECT_EQ(os.FileNames(), (std::vector<std::string>{"A.DAT", "B.BAK", "B.DAT"}))
        << "read-only backup " << readOnlyBackup;
  }
}

}  // namespace
}  // namespace zorvand::store
