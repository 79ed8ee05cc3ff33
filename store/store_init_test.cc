/*
 * Runs the whole initialisation on a fake platform and checks the bytes, the console lines and the
 * file names it leaves. InitRun holds the run state and the platform, so that a test can place old
 * files first and run it more than once.
 */
#include "store/store_init.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"
#include "store/door_stat_record.h"
#include "store/stats_files.h"

namespace zorvand::store {
namespace {

struct InitRun {
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  platform::FakePlatform os;
  explicit InitRun(const std::vector<std::string>& names) {
    core::ResetRunState(*state);
    state->ProgramVersion = core::PROGRAM_VERSION;
    // Door slots count from 1, so names[0] goes to slot 1; slots beyond the list stay as
    // ResetRunState left them.
    for (std::size_t i = 0; i < names.size(); ++i) state->Doors[i + 1].Name = names[i];
  }
  void Initialise() {
    // Local to the call, so when an error is thrown the uncommitted files are destroyed before the
    // test's handler looks at the platform.
    PendingStats pending;
    InitialiseStore(*state, os, pending);
    FinishInitialisation(*state, os, pending);
  }
};

TEST(StoreInitTest, WritesEmptyStatisticsForTheConfiguredDoors) {
  InitRun run({"TRADE WARS 2002", "NONE", "LORD"});
  // Old content of another kind and length, to show that the file is replaced whole and not
  // written over in place.
  run.os.AddFile(DOOR_STATS_FILE, std::string(9000, 'x'));
  run.os.AddFile(USER_STATS_FILE, "OLD\r\n5\r\n910301\r\n\r\n\r\n");
  run.Initialise();

  // Starts as all zeros, then gets the names as a length byte and the text: "TRADE WARS 2002" has
  // 15 characters, hence 0x0F and 16 bytes replaced at record 1. Record 0, the header, stays zero.
  std::string expected(DOOR_FILE_SIZE, '\0');
  expected.replace(1 * DOOR_RECORD_SIZE, 16, "\x0FTRADE WARS 2002");
  expected.replace(2 * DOOR_RECORD_SIZE, 5, "\x04NONE");
  expected.replace(3 * DOOR_RECORD_SIZE, 5, "\x04LORD");
  EXPECT_EQ(run.os.Content(DOOR_STATS_FILE), expected);
  EXPECT_EQ(run.os.Content(USER_STATS_FILE), "DUMMY\r\n0\r\n\r\n\r\n\r\n");
  EXPECT_EQ(run.os.Terminal.Output,
            " \xFE Running Zorvand Initialization\n"
            " \xFE Clearing ZORVAND.DAT\n"
            " \xFE Clearing ZORVIST.DAT\n"
            " \xFE Zorvand Initialization Completed\n"
            " \xFE Thank you for using ZORVAND! 2.02. FreeWare or No-Where!\n");
  EXPECT_EQ(run.os.FileNames(), (std::vector<std::string>{"ZORVAND.DAT", "ZORVIST.DAT"}));
}

TEST(StoreInitTest, ARepeatedRunGivesTheSameBytes) {
  InitRun run({"BRE", "GWAR"});
  run.Initialise();
  std::string doors = *run.os.Content(DOOR_STATS_FILE);
  std::string users = *run.os.Content(USER_STATS_FILE);
  run.Initialise();
  EXPECT_EQ(run.os.Content(DOOR_STATS_FILE), doors);
  EXPECT_EQ(run.os.Content(USER_STATS_FILE), users);
}

TEST(StoreInitTest, AReadOnlyStatisticsFileIsRefusedAndNothingChanges) {
  // Each file is read-only in turn. Whichever one is refused, the other must keep its old content
  // as well.
  for (std::string_view readOnly : {DOOR_STATS_FILE, USER_STATS_FILE}) {
    InitRun run({"BRE"});
    run.os.AddFile(DOOR_STATS_FILE, "old doors", readOnly == DOOR_STATS_FILE);
    run.os.AddFile(USER_STATS_FILE, "old users", readOnly == USER_STATS_FILE);
    try {
      run.Initialise();
      ADD_FAILURE() << readOnly << " accepted";
    } catch (const platform::IoError& error) {
      EXPECT_EQ(error.Code(), platform::DOS_ACCESS_DENIED) << readOnly;
    }
    EXPECT_EQ(run.os.Content(DOOR_STATS_FILE), "old doors") << readOnly;
    EXPECT_EQ(run.os.Content(USER_STATS_FILE), "old users") << readOnly;
    // Just the two statistics files: no temporary file, record or file set aside remains.
    EXPECT_EQ(run.os.FileNames().size(), 2u) << readOnly;
  }
}

}  // namespace
}  // namespace zorvand::store
