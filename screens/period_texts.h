// The figures of the history lists as the rows show them: a time in doors
// in hours and minutes, and the average minutes of a visit; and each figure
// as a column of the rows shows it, within the column's width whatever the
// history holds.
#pragma once

#include <cstdint>

#include "core/short_text.h"

namespace zorvand::screens {

// "0h 00m", "2h 05m", "131h 40m": the whole hours, then the minutes left in
// two digits.
core::Text HoursAndMinutesText(std::uint64_t minutes);

// minutes / visits with one decimal, rounded half up on the exact quotient
// (7 minutes in 2 visits reads "3.5", 2 in 3 reads "0.7"); "0.0" when there
// is no visit.
core::Text MinutesPerVisitText(std::uint64_t minutes, std::uint64_t visits);

// The figures in a column of `width` characters (at least 2). A figure that
// fits is written as above; a count or average too wide for it shows the
// largest value the column shows, as the doors and users bulletins show
// every count from 32767 up as 32767, so that no figure moves a column or
// the frame.
//
// The count in decimal, or `width` nines: 9999999 in seven columns.
core::Text CountInColumn(std::uint64_t count, int width);
// HoursAndMinutesText while it fits ("999h 59m" in eight columns), then the
// whole hours alone ("1000h", "1147h" for 1147 hours 12 minutes), at most
// the largest number of hours the width holds ("9999999h").
core::Text TimeInColumn(std::uint64_t minutes, int width);
// MinutesPerVisitText, or nines with one decimal ("99999999.9" in ten
// columns).
core::Text MinutesPerVisitInColumn(std::uint64_t minutes, std::uint64_t visits, int width);

}  // namespace zorvand::screens
