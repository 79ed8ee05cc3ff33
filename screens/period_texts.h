// Each figure of the history lists as a column of the rows shows it, within
// the column's width whatever the history holds (the figures as text are
// report/figure_texts.h).
#pragma once

#include <cstdint>

#include "core/short_text.h"

namespace zorvand::screens {

// The figures in a column of `width` characters (at least 2). A figure that
// fits is written as report/figure_texts.h writes it; a count or average
// too wide for it shows the largest value the column shows, as the doors
// and users bulletins show every count from 32767 up as 32767, so that no
// figure moves a column or the frame.
//
// The count in decimal, or `width` nines: 9999999 in seven columns.
core::Text CountInColumn(std::uint64_t count, int width);
// report::HoursAndMinutesText while it fits ("999h 59m" in eight columns),
// then the whole hours alone ("1000h", "1147h" for 1147 hours 12
// minutes), at most the largest number of hours the width holds
// ("9999999h").
core::Text TimeInColumn(std::uint64_t minutes, int width);
// report::MinutesPerVisitText, or nines with one decimal ("99999999.9" in
// ten columns).
core::Text MinutesPerVisitInColumn(std::uint64_t minutes, std::uint64_t visits, int width);

}  // namespace zorvand::screens
