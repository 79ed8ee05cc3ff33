// The figures of the history lists as text, as the bulletins, the web page
// and the export write them: a time in doors in hours and minutes, and the
// average minutes of a visit.
#pragma once

#include <cstdint>

#include "core/short_text.h"

namespace zorvand::report {

// "0h 00m", "2h 05m", "131h 40m": the whole hours, then the minutes left in
// two digits.
core::Text HoursAndMinutesText(std::uint64_t minutes);

// minutes / visits with one decimal, rounded half up on the exact quotient
// (7 minutes in 2 visits reads "3.5", 2 in 3 reads "0.7"); "0.0" when there
// is no visit.
core::Text MinutesPerVisitText(std::uint64_t minutes, std::uint64_t visits);

}  // namespace zorvand::report
