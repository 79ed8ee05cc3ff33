// The body of a bulletin: one row per listed door or caller, with its rank,
// its name led by dots to the count column, its total uses and its average
// uses per day since counting began.
//
// Without escape sequences a row is 70 columns: the indent, the frame, the
// rank in 5, two spaces, name and dots in 32, uses in 5, seven spaces, the
// average in 5, two spaces and the frame. A longer name or number is
// written whole and pushes the rest of the row to the right.
#pragma once

#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/run_state.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

inline constexpr int NAME_FIELD_WIDTH = 32;

// A row of a list: the rank it shows and the slot of the ranked table it
// shows.
struct ListedSlot {
  int Rank = 0;
  int Slot = 0;
};

// The doors the doors list shows, at most limit of them, in order: from
// slot 1 of the ranked DoorTable to the first slot without a name, each
// ranked by its slot number; a door named "NONE" is not shown, and its rank
// is skipped.
std::vector<ListedSlot> ListedDoors(const core::RunState& state, int limit);

// The callers the users list shows, at most limit of them, in order: from
// slot 2 of the ranked UserTable (slot 1 is the placeholder of the user
// statistics file) to the first free slot, ranked 1, 2, 3 by a counter. A
// caller who is not listed (core::IsListedCaller: the sysop with
// ExcludeSysop 1, a hidden caller) is left out and the next caller takes
// the place.
std::vector<ListedSlot> ListedUsers(const core::RunState& state, int limit);

// The rows of ListedDoors, at most DoorsShown of them when it is set. Only
// the row ranked 1 blinks, with the palette's blink codes, which the plain
// palette leaves empty; when slot 1 is "NONE" no row blinks. The rows are
// appended to screen.
void WriteDoorRows(std::string& screen, const ScreenPalette& palette, const core::RunState& state,
                   const core::Date& today);

// The rows of ListedUsers, at most UsersShown of them. Blinks and appends
// as WriteDoorRows.
void WriteUserRows(std::string& screen, const ScreenPalette& palette, const core::RunState& state,
                   const core::Date& today);

}  // namespace zorvand::screens
