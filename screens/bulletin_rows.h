// The body of a bulletin: one row for each row of its list that the
// bulletins show, laid out by the columns of its layout (bulletins.h)
// between the indent and the frame.
//
// Without escape sequences a row of either layout is 70 columns: the
// indent, the frame, the 58 columns of the cells and the frame. The doors
// and users lists write a longer name or number whole, which pushes the
// rest of the row to the right, as they always have; the history's lists
// cut a longer name to its field and show each figure within its column
// (period_texts.h), whatever the history holds.
#pragma once

#include <string>

#include "report/report.h"
#include "screens/bulletins.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// Appends the row of each of list's ShownRows to screen. Only the row
// ranked 1 blinks, with the palette's blink codes, which the plain palette
// leaves empty; a list whose first row is ranked 2 or more (the doors list
// with a "NONE" door in slot 1) blinks on no row.
void WriteRows(std::string& screen, const ScreenPalette& palette, const Layout& layout,
               const report::RankedList& list);

}  // namespace zorvand::screens
