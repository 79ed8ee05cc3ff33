#include "report/ranking.h"

#include <algorithm>

namespace zorvand::report {
namespace {

// A stable sort gives the same order as exchanging neighbours until no
// neighbour has more uses than the one before it.
template <typename Slot>
void RankByUses(Slot* first, Slot* last) {
  std::stable_sort(first, last, [](const Slot& a, const Slot& b) { return a.Uses > b.Uses; });
}

}  // namespace

void RankDoors(core::RunState& state, platform::Console& console) {
  platform::StatusLine(console, "Sorting Doors (In Memory)");
  auto& slots = state.Doors.Slots;
  RankByUses(slots.data(), slots.data() + slots.size());
}

void RankUsers(core::RunState& state, platform::Console& console) {
  platform::StatusLine(console, "Sorting Users (In Memory)");
  auto& slots = state.Users.Slots;
  RankByUses(slots.data() + 1, slots.data() + slots.size());
}

}  // namespace zorvand::report
