// The one calendar of the system, the Gregorian calendar of the standard
// library's <chrono>: a day as its year with the century, its month and its
// day; the rule by which the system reads a two-digit year; a count of days
// in which consecutive days have consecutive numbers (for the minutes of a
// visit across midnight, the age of a history line, a period of days); and
// the texts of a date that the files hold.
//
// Every date of the system is a Date: the history's rows, the run's moment,
// the dating of the log, the periods of the lists. Only the averages of the
// doors and users lists keep a day count of their own, the 16-bit one that
// they have always divided by (report/average_days.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::core {

// A day with its full year. Any three numbers may stand in one; only a
// real date (IsRealDate) has a day count and an ISO text.
struct Date {
  int Year = 0;
  int Month = 0;
  int Day = 0;

  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// The two-digit-year rule of the system, for every two-digit year it reads
// (the log's stamps, the statistics' dates, the last-run stamp): 00-79 are
// 2000-2079 and 80-99 are 1980-1999.
int FullYearOfTwoDigits(int twoDigits);

// The day of a reading of the clock.
Date DateOf(const platform::LocalTime& clock);

// True for a day that the Gregorian calendar has, in the years 1 to 9999.
bool IsRealDate(const Date& date);

// The days of a month (1 to 12) of a year (1 to 9999): 28 to 31.
int DaysInMonth(int year, int month);

// Days since 1 January 1970 (negative before it); date must be real.
std::int64_t DayCount(const Date& date);

// The date whose DayCount is days: DateOfDayCount(DayCount(d)) == d.
Date DateOfDayCount(std::int64_t days);

// The date of a DateText "YYMMDD" of six digits, the year by
// FullYearOfTwoDigits, when it is a real date.
std::optional<Date> ReadDateText(std::string_view text);

// The date of "YYYY-MM-DD": four, two and two digits, a real date.
std::optional<Date> ReadIsoDate(std::string_view text);

// "YYYY-MM-DD" of a real date.
std::string IsoDateText(const Date& date);

}  // namespace zorvand::core
