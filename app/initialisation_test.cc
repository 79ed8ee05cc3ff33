// "ZORVAND /I" on the in-memory platform: before it replaces the statistics
// it keeps them as ZORVAND.BAK and ZORVIST.BAK (and ZORVHIST.BAK with the
// history on), unless they hold nothing a normal run has counted; its
// console stays as it was; and a failure at any of its operations leaves
// the old content of every file under its own name or its backup's.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "core/bbs_config.h"
#include "core/bbs_config_builder.h"
#include "core/option_file.h"
#include "platform/fake_platform.h"

namespace zorvand::app {
namespace {

using Files = std::map<std::string, std::string>;

const char* const LOG = "C:\\RA\\RA.LOG";
const char* const DOORS = "ZORVAND.DAT";
const char* const USERS = "ZORVIST.DAT";
const char* const HISTORY = "ZORVHIST.CSV";
// Each statistics file and the name /I keeps it under.
const std::map<std::string, std::string> BACKUP_OF = {
    {DOORS, "ZORVAND.BAK"}, {USERS, "ZORVIST.BAK"}, {HISTORY, "ZORVHIST.BAK"}};
const char* const OPTIONS =
    "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\n"
    "DOORNAME Trade Wars 2002\r\nDOORLOG door TW2002\r\n"
    "DOORNAME Legend of the Red Dragon\r\nDOORLOG door LORD\r\n";

// A call on the given day of December that enters the door.
std::string Call(int day, const std::string& caller, const std::string& door) {
  std::string date = "> " + std::to_string(day) + " Dec ";
  return date + "08:05:30 RA   " + caller + " on-line at 2400 baud\r\n" + date +
         "08:06:10 RA   Exec door " + door + " (node 1)\r\n" + date +
         "08:40:55 RA   User off-line\r\n";
}

int RunOn(platform::FakePlatform& os, std::vector<std::string> arguments = {}) {
  return RunZorvand(arguments, os);
}

Files FilesOf(const platform::FakePlatform& os) {
  Files files;
  for (const std::string& name : os.FileNames()) files[name] = os.Content(name).value_or("");
  return files;
}

std::string ContentOf(const Files& files, const std::string& name) {
  auto found = files.find(name);
  return found == files.end() ? "(missing)" : found->second;
}

// The BBS on the evening of the 18th: /I, then a night that counted a call.
void MakeCountedBbs(platform::FakePlatform& os, bool history) {
  os.AddFile(core::OPTION_FILE_NAME, std::string(OPTIONS) + (history ? "HISTORY YES\r\n" : ""));
  os.AddFile("C:\\RA\\CONFIG.RA", core::HarbourConfigRa());
  os.AddFile(LOG, Call(18, "Bob Martin", "TW2002"));
  os.Clock = {2026, 12, 18, 5, 0, 0};
  ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
  os.Clock = {2026, 12, 18, 23, 0, 0};
  ASSERT_EQ(RunOn(os), EXIT_DONE) << os.Terminal.Output;
}

// What the statistics files hold now, under their own names.
Files Statistics(const platform::FakePlatform& os) {
  Files files;
  for (const auto& [file, backup] : BACKUP_OF) {
    if (std::optional<std::string> bytes = os.Content(file)) files[file] = *bytes;
  }
  return files;
}

// The backups there are, each under the name of the file it keeps.
Files Backups(const platform::FakePlatform& os) {
  Files files;
  for (const auto& [file, backup] : BACKUP_OF) {
    if (std::optional<std::string> bytes = os.Content(backup)) files[file] = *bytes;
  }
  return files;
}

TEST(InitialisationBackupTest, KeepsWhatItReplacesAndSaysNothingMore) {
  for (bool history : {false, true}) {
    platform::FakePlatform os;
    os.AddFile(core::OPTION_FILE_NAME, std::string(OPTIONS) + (history ? "HISTORY YES\r\n" : ""));
    os.AddFile("C:\\RA\\CONFIG.RA", core::HarbourConfigRa());
    os.AddFile(LOG, Call(18, "Bob Martin", "TW2002"));
    os.Clock = {2026, 12, 18, 5, 0, 0};
    ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
    EXPECT_TRUE(Backups(os).empty()) << "history " << history << ": there was nothing to keep";
    const std::string firstConsole = os.Terminal.Output;
    os.Terminal = {};
    os.Clock = {2026, 12, 18, 23, 0, 0};
    ASSERT_EQ(RunOn(os), EXIT_DONE);
    const Files counted = Statistics(os);
    ASSERT_EQ(counted.count(HISTORY), history ? 1u : 0u);

    os.Terminal = {};
    ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
    EXPECT_EQ(Backups(os), counted) << "history " << history;
    EXPECT_EQ(os.Terminal.Output, firstConsole) << "history " << history;
    EXPECT_EQ(os.Terminal.Errors, "");
    for (const auto& [name, bytes] : FilesOf(os)) {
      EXPECT_NE(name.back(), '$') << name << " left behind";
      EXPECT_NE(name, "ZORVAND.NEW");
    }
  }
}

// The first /I's backups are the counts; neither the files it wrote nor a
// night that counted no entry (which stamps the header) replace them.
TEST(InitialisationBackupTest, ASetThatCountsNothingKeepsTheOlderBackups) {
  for (bool history : {false, true}) {
    platform::FakePlatform os;
    MakeCountedBbs(os, history);
    const Files counted = Statistics(os);
    ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
    ASSERT_EQ(Backups(os), counted);

    ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
    EXPECT_EQ(Backups(os), counted) << "history " << history << ": a second /I";
    os.Clock.Day = 19;
    os.AddFile(LOG, "");
    ASSERT_EQ(RunOn(os), EXIT_DONE);
    ASSERT_NE(*os.Content(DOORS), counted.at(DOORS)) << "the quiet night stamped no header";
    ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
    EXPECT_EQ(Backups(os), counted) << "history " << history << ": /I after a quiet night";
  }
}

// The backups are one set: with the history off, /I leaves ZORVHIST.CSV as
// it is, and the older set's ZORVHIST.BAK goes with the rest of it.
TEST(InitialisationBackupTest, ANewSetReplacesTheOlderOneWhole) {
  platform::FakePlatform os;
  MakeCountedBbs(os, /*history=*/true);
  ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
  ASSERT_TRUE(os.Exists("ZORVHIST.BAK"));

  os.AddFile(core::OPTION_FILE_NAME, OPTIONS);
  os.AddFile(LOG, Call(19, "Carol Dunn", "LORD"));
  os.Clock.Day = 19;
  ASSERT_EQ(RunOn(os), EXIT_DONE);
  const Files counted = Statistics(os);
  ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
  EXPECT_EQ(Backups(os), (Files{{DOORS, counted.at(DOORS)}, {USERS, counted.at(USERS)}}));
  EXPECT_EQ(*os.Content(HISTORY), counted.at(HISTORY)) << "the history is not /I's to replace";
}

// A damaged file is not known to hold nothing: it is kept as it is.
TEST(InitialisationBackupTest, AFileThatCannotBeReadAsItsFormatIsKept) {
  platform::FakePlatform os;
  MakeCountedBbs(os, /*history=*/false);
  ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
  const std::string damaged = os.Content(DOORS)->substr(0, 8000);
  os.AddFile(DOORS, damaged);
  ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
  EXPECT_EQ(os.Content("ZORVAND.BAK"), damaged);
}

// The BBS with counts of two nights and the backups of an /I between them.
void MakeBbsWithOlderBackups(platform::FakePlatform& os) {
  MakeCountedBbs(os, /*history=*/true);
  ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE);
  os.AddFile(LOG, Call(19, "Carol Dunn", "LORD"));
  os.Clock.Day = 19;
  ASSERT_EQ(RunOn(os), EXIT_DONE);
  os.Terminal = {};
}

// Whatever operation of /I fails, each file's content before it stands
// under its own name or its backup's (or, once the commit record is in
// place, under the backup's temporary name); and the next /I, finishing or
// dropping what the failed one left, keeps exactly that content.
TEST(InitialisationBackupTest, AFailureAtAnyOperationLeavesEachFileOrItsCopy) {
  platform::FakePlatform good;
  MakeBbsWithOlderBackups(good);
  const Files before = Statistics(good);
  const int start = good.Operations();
  ASSERT_EQ(RunOn(good, {"/I"}), EXIT_DONE);
  const int operations = good.Operations() - start;
  const Files fresh = Statistics(good);
  ASSERT_EQ(Backups(good), before);

  for (int n = 1; n <= operations; ++n) {
    platform::FakePlatform os;
    MakeBbsWithOlderBackups(os);
    os.FailOperation(n);
    EXPECT_EQ(RunOn(os, {"/I"}), platform::DOS_WRITE_FAILED) << "operation " << n;
    const Files now = FilesOf(os);
    const bool committed = now.count("ZORVAND.NEW") > 0;
    for (const auto& [file, bytes] : before) {
      const std::string& backup = BACKUP_OF.at(file);
      std::string staged = backup;
      staged.back() = '$';
      bool kept = ContentOf(now, file) == bytes || ContentOf(now, backup) == bytes ||
                  (committed && ContentOf(now, staged) == bytes);
      EXPECT_TRUE(kept) << "operation " << n << " of " << operations << ": " << file << " is gone";
    }
    os.FailOperation(0);
    ASSERT_EQ(RunOn(os, {"/I"}), EXIT_DONE) << "operation " << n;
    EXPECT_EQ(Backups(os), before) << "operation " << n;
    EXPECT_EQ(Statistics(os), fresh) << "operation " << n;
  }
}

TEST(InitialisationBackupTest, AFailedReadOfAFileToKeepChangesNothing) {
  platform::FakePlatform os;
  MakeBbsWithOlderBackups(os);
  const Files before = FilesOf(os);
  os.BadBlockAt = 4096;
  EXPECT_EQ(RunOn(os, {"/I"}), platform::DOS_READ_PAST_END);
  EXPECT_EQ(os.Terminal.Errors,
            "ZORVAND: I/O error 100 (read past end of file) reading ZORVAND.DAT\n");
  EXPECT_EQ(FilesOf(os), before);
}

}  // namespace
}  // namespace zorvand::app
