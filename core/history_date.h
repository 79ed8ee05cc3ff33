// The calendar of the daily history: the full year of a two-digit year, the
// test that a date is one the calendar has, and a day count in which
// consecutive days have consecutive numbers, for the minutes of a visit
// across midnight and the age of a history line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/history_table.h"

namespace zorvand::core {

// 00-79 are 2000-2079 and 80-99 are 1980-1999, as the averages read years.
int FullYearOfTwoDigits(int twoDigits);

// True for a day that the Gregorian calendar has, in the years 1 to 9999.
bool IsRealDate(const HistoryDate& date);

// Days since 1 January 1970 (negative before it); date must be real.
std::int64_t DayCount(const HistoryDate& date);

// The date whose DayCount is days: DateOfDayCount(DayCount(d)) == d.
HistoryDate DateOfDayCount(std::int64_t days);

// The date of "YYYY-MM-DD": four, two and two digits, a real date.
std::optional<HistoryDate> ReadIsoDate(std::string_view text);

// "YYYY-MM-DD" of a real date.
std::string IsoDateText(const HistoryDate& date);

}  // namespace zorvand::core
