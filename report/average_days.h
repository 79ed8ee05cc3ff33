// The day count of the averages on the doors and users lists: a since-date
// as the averages read it, the day number of a date, and the span in days
// between two dates, in the 16-bit widths that the averages have always
// divided by. Every other count of days is the calendar's (core/calendar.h);
// this one stays apart, as it wraps and takes dates that are none.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/calendar.h"

namespace zorvand::report {

// Reads a YYMMDD since-date as the averages read it, whatever it holds. A
// year part of two digits is read by core::FullYearOfTwoDigits; any other
// is read, as it always was, as the number "19" followed by it ("" gives
// 19, "9" 199), or 0 when that is none. The month and the day are each
// read as a whole number of the option file, 0 for one that is empty or
// not a number. The result need not be a real date.
core::Date SinceDate(std::string_view dateText);

// A count of days from a fixed origin, reduced modulo 65536; consecutive
// days have consecutive numbers. From 1 March 1900 to 28 February 2100 it is
// the Julian day number of the date (reduced). Any three numbers give one.
std::int16_t DayNumber(const core::Date& date);

// DayNumber of the end minus DayNumber of the start, modulo 65536.
std::int16_t DaySpan(const core::Date& start, const core::Date& end);

}  // namespace zorvand::report
