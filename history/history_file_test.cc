#include "history/history_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

struct HistoryFileTest : ::testing::Test {
  void SetUp() override { core::ResetRunState(*state); }
  platform::FakePlatform os;
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  StoredHistory stored;
};

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory) {
  state->History.Rows.resize(3);
  EXPECT_TRUE(LoadHistory(*state, stored, os));
  EXPECT_TRUE(state->History.Rows.empty());
  EXPECT_EQ(os.Terminal.Output, "");
}

TEST_F(HistoryFileTest, ReadsAndWritesTheFileWhole) {
  std::string text = HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-12-15,2,LORD,BOB,1,2,9\n";
  os.AddFile("ZORVHIST.CSV", text);
  ASSERT_TRUE(LoadHistoryRows(*state, os));
  ASSERT_EQ(state->History.Rows.size(), 2u);
  EXPECT_EQ(state->History.Rows[1].CallerName, "BOB");

  std::unique_ptr<platform::ReplacementFile> file = WriteHistory(*state, stored, os);
  EXPECT_EQ(os.Content("ZORVHIST.CSV"), text);  // not yet replaced
  EXPECT_EQ(os.Content("ZORVHIST.CS$"), text);
  file->Commit();
  EXPECT_FALSE(os.Content("ZORVHIST.CS$"));
}

TEST_F(HistoryFileTest, AFileThatCannotBeReadRefusesWithItsLine) {
  os.AddFile("ZORVHIST.CSV", HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-13-01,1,TW,ANN,1,1,5\n");
  EXPECT_FALSE(LoadHistory(*state, stored, os));
  EXPECT_EQ(os.Terminal.Output,
            " \xFE Error in ZORVHIST.CSV line 3: the date is not a day written YYYY-MM-DD\n");
  EXPECT_TRUE(state->History.Rows.empty());
  EXPECT_TRUE(os.Created.empty());
}

TEST_F(HistoryFileTest, MergesAgainstTodayOnTheClock) {
  os.Clock = {2026, 12, 20, 6, 0, 0};
  state->Settings.HistoryDays = 7;
  state->History.Rows = {core::HistoryRow{{2026, 12, 13}, 1, "TW", "ANN", 1, 1, 5},
                         core::HistoryRow{{2026, 12, 14}, 1, "TW", "ANN", 1, 1, 5},
                         core::HistoryRow{{2026, 12, 14}, 1, "TW", "ANN", 0, 1, 2}};
  MergeHistory(*state, stored, os, 30);
  ASSERT_EQ(state->History.Rows.size(), 1u);
  EXPECT_EQ(state->History.Rows[0].Visits, 2u);
  EXPECT_EQ(state->History.Rows[0].Minutes, 7u);
}

}  // namespace
}  // namespace zorvand::history
