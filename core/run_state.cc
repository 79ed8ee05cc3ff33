#include "core/run_state.h"

#include <algorithm>

namespace zorvand::core {

void ResetRunState(RunState& state) {
  state.LineFill = "";
  state.SpaceFill = "";
  state.DotFill = "";
  for (std::size_t i = 0; i < FILL_LENGTH; ++i) {
    state.LineFill.Append('\xCD');
    state.SpaceFill.Append(' ');
    state.DotFill.Append('.');
  }

  RunSettings& settings = state.Settings;
  settings.LogFile = "RA.LOG";
  settings.NodeLogs.clear();
  settings.UsersShown = 20;
  settings.SystemPath = "\\RA\\";
  settings.NextDoorSlot = 1;
  state.ProgressMark = '.';
  settings.ClearScreen = "YES";
  settings.EnterPrompt = "YES";
  settings.HistoryOn = false;
  settings.HistoryDays = 400;
  settings.HiddenCallers.clear();
  settings.DoorsShown = 0;
  settings.HtmlPath = "";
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
  return state.RunClock ? *state.RunClock : os.Now();
}

std::string_view FillPiece(const Text& fill, int count) {
  if (count <= 0) return {};
  return fill.View().substr(0, std::min<std::size_t>(count, fill.Length()));
}

}  // namespace zorvand::core
