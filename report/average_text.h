// The average of the doors and users lists: uses per day since counting
// began, written with two decimals, as the bulletins and the export give it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/calendar.h"
#include "core/short_text.h"

namespace zorvand::report {

// The days from since (a DateText) to today, counting both ends, as the
// unsigned 16-bit number the averages divide by: a since-date of today gives
// 1, one five days in the future (a clock set back) wraps to 65532. A span
// that wraps to 0 is taken as 1, so the row shows that day's uses.
std::uint16_t AverageDaySpan(std::string_view since, const core::Date& today);

// uses / daySpan with exactly two decimals, rounded half away from zero on
// the exact quotient (1 in 8 days is 0.125 and reads "0.13"), a single 0
// before the point below 1, and a "-" whenever uses is negative. daySpan
// must not be 0.
core::Text AverageText(std::int16_t uses, std::uint16_t daySpan);

}  // namespace zorvand::report
