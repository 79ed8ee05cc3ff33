// "zorvand /I" after a normal run keeps the statistics it replaces as
// ZORVAND.BAK, ZORVIST.BAK and, with the history on, ZORVHIST.BAK, with the
// console of /I as it always was; and putting them back as the README says
// (renaming each backup to its file, the BBS idle) lets the next run count
// exactly as if /I had never run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

namespace fs = std::filesystem;

const std::string FIRST_NIGHT = "2026-12-17 06:00:00";
const std::string INITIALISATION = "2026-12-18 05:00:00";
// Each statistics file, in the zorvand directory, and its backup.
const std::map<std::string, std::string> BACKUP_OF = {{"ZORVAND.DAT", "ZORVAND.BAK"},
                                                      {"ZORVIST.DAT", "ZORVIST.BAK"},
                                                      {"ZORVHIST.CSV", "ZORVHIST.BAK"}};

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(BackupRunTest, InitialisationKeepsTheStatisticsAndPuttingThemBackUndoesIt) {
  for (bool history : {false, true}) {
    const std::string label = history ? "with the history" : "without the history";
    ScratchBbs bbs;
    bbs.CopyTree(SampleBbs());
    if (history) {
      bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "HISTORY YES\r\n");
    }
    const std::string week = bbs.Read("RA/RA.LOG");
    bbs.Write("RA/RA.LOG", LogUntil(week, 16));
    RunResult first = RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-16 05:00:00");
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, FIRST_NIGHT).Status, 0);
    bbs.Write("RA/RA.LOG", week);
    const fs::path zorvand = bbs.Drive() / "ZORVAND";
    ASSERT_EQ(chmod((zorvand / "ZORVAND.DAT").c_str(), 0640), 0);
    // The BBS as it stands before the mistaken /I, to run without it.
    const std::map<std::string, std::string> beforeInitialisation = bbs.Files();

    RunResult init = RunZorvand(bbs, "ZORVAND", {"/I"}, INITIALISATION);
    ASSERT_EQ(init.Status, 0) << label << ": " << init.Err;
    EXPECT_EQ(init.Out, first.Out) << label << ": the console of /I changed";
    EXPECT_EQ(init.Err, "") << label;
    for (const auto& [file, backup] : BACKUP_OF) {
      const std::string path = "ZORVAND/" + file;
      const bool kept = history || file != "ZORVHIST.CSV";
      ASSERT_EQ(bbs.Exists("ZORVAND/" + backup), kept) << label << ": " << backup;
      if (kept) {
        EXPECT_EQ(bbs.Read("ZORVAND/" + backup), beforeInitialisation.at(path))
            << label << ": " << backup;
      }
    }
    EXPECT_EQ(ModeOf(zorvand / "ZORVAND.BAK"), 0640u) << label << ": the mode of its file";
    const std::map<std::string, std::string> afterInitialisation = bbs.Files();
    for (const auto& [path, bytes] : afterInitialisation) {
      EXPECT_NE(path.back(), '$') << label << ": " << path << " left behind";
    }

    // Undone as the README says, then the next night's run.
    for (const auto& [file, backup] : BACKUP_OF) {
      if (bbs.Exists("ZORVAND/" + backup)) fs::rename(zorvand / backup, zorvand / file);
    }
    RunResult undone = RunZorvand(bbs, "ZORVAND", {});
    ASSERT_EQ(undone.Status, 0) << label << ": " << undone.Err;
    const std::map<std::string, std::string> afterUndoing = bbs.Files();

    bbs.Restore(beforeInitialisation);
    RunResult never = RunZorvand(bbs, "ZORVAND", {});
    ASSERT_EQ(never.Status, 0) << label << ": " << never.Err;
    EXPECT_EQ(undone.Out, never.Out) << label;
    // The record of the history names the file as each run left it.
    EXPECT_EQ(WithoutRecords(afterUndoing), WithoutRecords(bbs.Files()))
        << label << ": the statistics and bulletins are not those of a run without /I";
    EXPECT_NE(afterUndoing.at("ZORVAND/ZORVAND.DAT"),
              afterInitialisation.at("ZORVAND/ZORVAND.DAT"));
  }
}

}  // namespace
}  // namespace zorvand::testing
