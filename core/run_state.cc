#include "core/run_state.h"

namespace zorvand::core {

void ResetRunState(RunState& state) {
  state.Settings = RunSettings{};
  state.ProgressMark = '.';
  state.History.Rows.clear();
  state.RunClock.reset();
  state.MomentDate = "";
  state.MomentTime = "";

  // SeenThisCall is left alone: the log scan clears it before reading it.
  for (int slot = 1; slot <= MAX_DOORS; ++slot) {
    DoorSlot& door = state.Doors[slot];
    door.Name = "";
    door.Uses = 0;
    door.LogKey = "";
    door.Since = "";
    door.Place = static_cast<std::int16_t>(slot);
  }
  for (UserSlot& user : state.Users.Slots) user = UserSlot{};
}

platform::LocalTime RunClockOf(const RunState& state, platform::Platform& os) {
  // The reading is not stored here, so repeated calls without RunClock can differ.
  return state.RunClock ? *state.RunClock : os.Now();
}

}  // namespace zorvand::core
