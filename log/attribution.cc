#include "log/attribution.h"

#include "core/whole_number.h"

namespace zorvand::log {

Attribution::Attribution(core::RunState& state)
    : state_(state),
      userOffLine_(search_.Add("USER OFF-LINE")),
      onLine_(search_.Add("ON-LINE")),
      back_(search_.Add("BACK")),
      onLineSpace_(search_.Add("ON-LINE ")),
      users_(state.Users) {
  // An empty key would be found at column 1 of every line: such a slot
  // holds no door and is never credited.
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    const core::Name40& key = state.Doors[slot].LogKey;
    if (key.Empty()) continue;
    doorSlots_[doorCount_] = static_cast<std::int16_t>(slot);
    doorKeys_[doorCount_] = static_cast<std::int16_t>(search_.Add(key));
    ++doorCount_;
  }
}

void Attribution::AttributeLine(std::string_view logLine, int nameColumn) {
  search_.Search(logLine);
  bool onLine = search_.Position(onLine_) > 0;
  if (search_.Position(userOffLine_) > 0 || (onLine && search_.Position(back_) == 0)) {
    state_.CurrentCaller = "";
  }
  if (search_.Position(onLineSpace_) > 0 && state_.CurrentCaller.Empty()) {
    TakeCaller(logLine, nameColumn);
  }
  if (state_.CurrentCaller.Empty()) return;  // a door with nobody on line counts for nobody
  CreditDoors();
}

void Attribution::TakeCaller(std::string_view logLine, int nameColumn) {
  // The character just before "ON-LINE" is the space that ends the name;
  // nothing else is trimmed.
  int length = search_.Position(onLine_) - nameColumn - 1;
  state_.CurrentCaller = length > 0 ? logLine.substr(nameColumn - 1, length) : "";
  for (core::DoorSlot& door : state_.Doors.Slots) door.SeenThisCall = false;
}

void Attribution::CreditDoors() {
  for (int i = 0; i < doorCount_; ++i) {
    core::DoorSlot& door = state_.Doors[doorSlots_[i]];
    if (door.SeenThisCall || search_.Position(doorKeys_[i]) == 0) continue;
    door.Uses = core::SaturatingAdd16(door.Uses, 1);
    door.SeenThisCall = true;
    if (!users_.CreditCaller(state_.CurrentCaller.View())) userTableFull_ = true;
  }
}

}  // namespace zorvand::log
