// Calendar arithmetic for the averages of the bulletins: a DateText read into
// a date, the day number of a date, and the span in days between two dates.
// Pure functions, in the 16-bit widths the statistics use.
#pragma once

#include <cstdint>
#include <string_view>

namespace zorvand::store {

struct Date {
  std::int16_t Day = 0;
  std::int16_t Month = 0;
  std::int16_t Year = 0;  // with its century
};

// Reads YYMMDD. Each part is read as a whole number of the option file; a
// part that is empty or not a number gives 0. The year is "19" followed by
// the two characters, except that 1900 to 1979 are taken as 2000 to 2079, so
// that statistics begun in this century average over their real span.
Date ReadDateText(std::string_view dateText);

// A count of days from a fixed origin, reduced modulo 65536; consecutive
// days have consecutive numbers. From 1 March 1900 to 28 February 2100 it is
// the Julian day number of the date (reduced).
std::int16_t DayNumber(int day, int month, int year);

// DayNumber of the end minus DayNumber of the start, modulo 65536.
std::int16_t DaySpan(int startDay, int startMonth, int startYear, int endDay, int endMonth,
                     int endYear);

}  // namespace zorvand::store
