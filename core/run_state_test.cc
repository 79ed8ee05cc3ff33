/*
 * Checks that ResetRunState brings a used RunState back to its defaults. Each test spoils some
 * fields of a state, resets it and compares: the first against literal values, slot by slot, the
 * second mostly against a RunSettings that was only constructed, so that the reset and the type's
 * own initial values cannot drift apart unseen.
 */
#include "core/run_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace zorvand::core {
namespace {

TEST(RunStateTest, ResetClearsEverySlotAndSetsTheDefaults) {
  auto state = std::make_unique<RunState>();
  state->Doors[7].Name = "OLD";
  state->Doors[7].Uses = 9;
  state->Users[1000].Name = "SOMEONE";
  state->Users[1000].Since = "910301";
  state->Settings.NextDoorSlot = 12;
  state->ProgressMark = 'o';
  ResetRunState(*state);

  // Slots count from 1 and MAX_DOORS itself is a slot, hence the <=; slot 0 is not looked at. The
  // slot number is printed with a failure.
  for (int slot = 1; slot <= MAX_DOORS; ++slot) {
    const DoorSlot& door = state->Doors[slot];
    EXPECT_TRUE(door.Name.Empty() && door.LogKey.Empty() && door.Since.Empty()) << slot;
    EXPECT_EQ(door.Uses, 0) << slot;
  }
  for (int slot = 1; slot <= MAX_USERS; ++slot) {
    const UserSlot& user = state->Users[slot];
    EXPECT_TRUE(user.Name.Empty() && user.Since.Empty() && user.Uses == 0) << slot;
  }
  EXPECT_EQ(state->Settings.NextDoorSlot, 1);
  EXPECT_EQ(state->Settings.SystemPath, "\\RA\\");
  EXPECT_EQ(state->Settings.LogFile, "RA.LOG");
  EXPECT_EQ(state->Settings.UsersShown, 20);
  EXPECT_EQ(state->Settings.ClearScreen, "YES");
  EXPECT_EQ(state->Settings.EnterPrompt, "YES");
  EXPECT_EQ(state->ProgressMark, '.');
}

// A state that was never reset holds the same defaults.
TEST(RunStateTest, TheDefaultsStandInTheSettingsAlone) {
  RunSettings fresh;
  auto state = std::make_unique<RunState>();
  state->Settings.UsersShown = 3;
  state->Settings.HistoryDays = 9;
  state->Settings.HiddenCallers = {"ANN WALKER"};
  state->Settings.HtmlPath = "/srv/www";
  ResetRunState(*state);
  const RunSettings& reset = state->Settings;
  EXPECT_EQ(reset.UsersShown, fresh.UsersShown);
  EXPECT_EQ(reset.HistoryDays, DEFAULT_HISTORY_DAYS);
  EXPECT_EQ(fresh.HistoryDays, DEFAULT_HISTORY_DAYS);
  EXPECT_TRUE(reset.HiddenCallers.empty());
  EXPECT_TRUE(reset.HtmlPath.Empty());
  EXPECT_EQ(reset.SystemPath, fresh.SystemPath);
  EXPECT_EQ(reset.LogFile, fresh.LogFile);
  // Neither this field nor DoorsShown was changed above, so these two lines check the default and
  // not the clearing.
  EXPECT_FALSE(reset.HistoryOn);
  EXPECT_EQ(reset.DoorsShown, 0);
}

}  // namespace
}  // namespace zorvand::core
