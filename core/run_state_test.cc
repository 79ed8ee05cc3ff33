/*
 * Checks ResetRunState on a state made dirty beforehand, and FillPiece on the fill texts that the
 * reset has filled.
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
  // Slot 1000 is the last one, so a reset that stopped short of it would fail here.
  state->Users[1000].Name = "SOMEONE";
  state->Users[1000].Since = "910301";
  // NextDoorSlot and ProgressMark already have their defaults in a new state, so they are changed
  // first; the other settings checked below start empty or at 0 and get their values from the
  // reset alone.
  state->Settings.NextDoorSlot = 12;
  state->ProgressMark = 'o';
  ResetRunState(*state);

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

TEST(RunStateTest, FillTextsHoldSixtyCharactersAndNoMore) {
  RunState state;
  ResetRunState(state);
  EXPECT_EQ(state.LineFill.View(), std::string(60, '\xCD'));
  EXPECT_EQ(state.SpaceFill.View(), std::string(60, ' '));
  EXPECT_EQ(state.DotFill.View(), std::string(60, '.'));
  EXPECT_EQ(FillPiece(state.DotFill, 70).size(), 60u);
  EXPECT_EQ(FillPiece(state.DotFill, 22), std::string(22, '.'));
  // A count below 0 gives no text instead of being taken as a large unsigned length.
  EXPECT_EQ(FillPiece(state.DotFill, -3), "");
}

}  // namespace
}  // namespace zorvand::core
