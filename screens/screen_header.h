// The eight lines at the top of every bulletin: the top border (after the
// clear code), four centred lines naming the BBS, its sysop, the last update
// and the credit, the column heading between two junction lines.
#pragma once

#include <string>
#include <string_view>

#include "core/run_state.h"
#include "screens/screen_context.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// Which ranking a screen shows; it selects the title and column heading.
// Doors and Users rank the statistics since counting began; the others rank
// the history of the last days (the doors over a week and over a month, the
// callers by their time in doors over a month).
enum class ScreenList { Doors, Users, WeekDoors, MonthDoors, CallerTime };

// The title in front of the BBS name on the second line; each is of even
// length and at most 22 characters, so that with the longest BBS name the
// line fills the frame.
std::string_view TitlePrefix(ScreenList list);

// The fixed credit of the fifth line: of even length, at most 52
// characters, so that it fills the frame.
std::string_view CreditText();

// Appends lines 1 to 8 of a screen to screen, with the palette of its
// variant, the BBS's name and its sysop's as the context holds them (padded
// to an even length) and the stamp and version from the run state.
void WriteScreenHeader(std::string& screen, ScreenList list, const ScreenPalette& palette,
                       const ScreenContext& context, const core::RunState& state);

}  // namespace zorvand::screens
