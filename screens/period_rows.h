// The body of the history bulletins: one row per door or caller of a
// period list, with its rank, its name led by dots to the figures, its
// entries, its time in doors and its average minutes per visit.
//
// Without escape sequences a row is 70 columns: the indent, the frame, the
// rank in 5, two spaces, name and dots in 24, entries in 7, time in 8, the
// average in 10, two spaces and the frame, whatever the history holds: a
// longer name is cut to its field, and each figure is shown within its
// column (period_texts.h), so that no row moves the frame. (The doors and
// users bulletins write a longer name whole, as they always have.)
#pragma once

#include <string>
#include <vector>

#include "core/run_state.h"
#include "report/period_ranking.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

inline constexpr int PERIOD_NAME_FIELD_WIDTH = 24;

// The doors in the order given, ranked 1, 2, 3, at most DoorsShown of them
// when it is set. Only the row ranked 1 blinks, with the palette's blink
// codes, which the plain palette leaves empty. The rows are appended to
// screen.
void WritePeriodDoorRows(std::string& screen, const ScreenPalette& palette,
                         const core::RunState& state, const std::vector<report::PeriodDoor>& doors);

// The callers in the order given that are listed (core::IsListedCaller),
// ranked 1, 2, 3 by a counter, at most UsersShown of them. Blinks and
// appends as WritePeriodDoorRows.
void WritePeriodCallerRows(std::string& screen, const ScreenPalette& palette,
                           const core::RunState& state,
                           const std::vector<report::PeriodCaller>& callers);

}  // namespace zorvand::screens
