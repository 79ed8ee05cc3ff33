#include "log/attribution.h"

#include "core/caller_name.h"
#include "core/whole_number.h"
#include "log/log_style.h"

namespace zorvand::log {

Attribution::Attribution(core::RunState& state) : state_(state), users_(state.Users) {
  keys_.UserOffLine = search_.Add("USER OFF-LINE");
  keys_.OnLine = search_.Add("ON-LINE");
  keys_.Back = search_.Add("BACK");
  keys_.OnLineSpace = search_.Add("ON-LINE ");
  // An empty key would be found at column 1 of every line: such a slot
  // holds no door and is never credited. Slots go onto their key's list
  // from the highest down, so that each list runs upward.
  for (int slot = core::MAX_DOORS; slot >= 1; --slot) {
    const core::Name40& key = state.Doors[slot].LogKey;
    if (key.Empty()) continue;
    int number = search_.Add(key);
    nextDoorOfKey_[slot] = keys_.FirstDoorOfKey[number];
    keys_.FirstDoorOfKey[number] = static_cast<std::int16_t>(slot);
  }
  keys_.NoKeyInStamps = {NoKeyInStamps<OpusDating>(search_),
                         NoKeyInStamps<FrontDoorDating>(search_)};
}

void Attribution::AttributeTrimmed(std::string_view trimmed, int nameColumn) {
  search_.SearchRaising(trimmed);
  Apply(keys_.ReadSearch(search_, trimmed, nameColumn));
}

bool AttributionKeys::CanChange(const SearchedLine& line) const {
  if (MayChangeCaller(line)) return true;
  for (std::int16_t key : line.Found) {
    if (FirstDoorOfKey[key] != 0) return true;
  }
  return false;
}

void Attribution::TakeCaller(std::string_view name) {
  core::KeepCallerText(state_.CurrentCaller, name_.Raise(name));
  callerSlot_ = 0;
  ClearSeenThisCall();
}

// The caller is looked up by name on the first credit of a call only; the
// slot found then serves the other doors of the call.
void Attribution::CreditCaller() {
  if (callerSlot_ != 0) return users_.CreditSlotsFrom(callerSlot_);
  callerSlot_ = users_.CreditCallerAt(state_.CurrentCaller.View());
  if (callerSlot_ == 0) userTableFull_ = true;
}

// Every slot's SeenThisCall becomes false. After the first time only the
// slots credited since can be true, so only those are cleared again.
void Attribution::ClearSeenThisCall() {
  if (!everyFlagCleared_) {
    for (core::DoorSlot& door : state_.Doors.Slots) door.SeenThisCall = false;
    everyFlagCleared_ = true;
  } else {
    for (int i = 0; i < seenCount_; ++i) state_.Doors[seenSlots_[i]].SeenThisCall = false;
  }
  seenCount_ = 0;
}

// Only the doors whose keys the line holds are looked at. The order in which
// they are credited does not change the outcome: each adds one use to its
// door and one to the caller, and the caller is added on the first.
void Attribution::CreditDoors(std::span<const std::int16_t> found) {
  for (std::int16_t key : found) {
    for (int slot = keys_.FirstDoorOfKey[key]; slot != 0; slot = nextDoorOfKey_[slot]) {
      core::DoorSlot& door = state_.Doors[slot];
      visits_[visitCount_++] = DoorVisit{static_cast<std::int16_t>(slot), !door.SeenThisCall};
      if (door.SeenThisCall) continue;
      door.Uses = core::SaturatingAdd16(door.Uses, 1);
      door.SeenThisCall = true;
      seenSlots_[seenCount_++] = static_cast<std::int16_t>(slot);
      CreditCaller();
    }
  }
}

}  // namespace zorvand::log
