// Dates through <chrono>: a Date becomes a year_month_day for the checks
// and the counts, and back.
#include "core/calendar.h"

#include <algorithm>
#include <chrono>

namespace zorvand::core {
namespace {

// Checks nothing itself. IsRealDate calls it after its range tests, and DayCount relies on its
// caller for a real date.
std::chrono::year_month_day Civil(const Date& date) {
  return {std::chrono::year{date.Year}, std::chrono::month{static_cast<unsigned>(date.Month)},
          std::chrono::day{static_cast<unsigned>(date.Day)}};
}

// The value of count digits at text, or -1 when one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // The caller makes sure that at + count lies within text; both readers test the size first.
  // Signs and spaces are not digits, so "-1" and " 5" both give -1.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  // The min keeps the unsigned subtraction from wrapping: a year 10000 in width 4 gets no zeros
  // and is written whole, not cut.
  out.append(static_cast<std::size_t>(width) - std::min<std::size_t>(width, digits.size()), '0');
  out += digits;
}

std::optional<Date> RealOrNothing(const Date& date) {
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

}  // namespace

int FullYearOfTwoDigits(int twoDigits) {
  return twoDigits < 80 ? 2000 + twoDigits : 1900 + twoDigits;
}

Date DateOf(const platform::LocalTime& clock) { return {clock.Year, clock.Month, clock.Day}; }

bool IsRealDate(const Date& date) {
  // Within the ranges first: <chrono> holds a year in 16 bits and a month
  // and a day in 8.
  if (date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12) return false;
  if (date.Day < 1 || date.Day > 31) return false;
  // The ranges let 31 April and 29 February 1900 through; ok() knows the length of each month and
  // refuses them.
  return Civil(date).ok();
}

int DaysInMonth(int year, int month) {
  // The last day of the month is left to <chrono>, which knows the leap years: February gives 29
  // in 2000 and 28 in 1900.
  std::chrono::year_month_day_last last{
      std::chrono::year{year},
      std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::int64_t DayCount(const Date& date) {
  return std::chrono::sys_days{Civil(date)}.time_since_epoch().count();
}

Date DateOfDayCount(std::int64_t days) {
  // Counts before 1970 work as well: -1 gives 31 December 1969.
  std::chrono::year_month_day civil{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
          static_cast<int>(static_cast<unsigned>(civil.day()))};
}

std::optional<Date> ReadDateText(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  int parts[3];
  for (std::size_t i = 0; i < 3; ++i) {
    parts[i] = Digits(text, 2 * i, 2);
    // The -1 must stop here. FullYearOfTwoDigits would turn it into 1999, and "-10305" would then
    // pass as 5 March 1999.
    if (parts[i] < 0) return std::nullopt;
  }
  return RealOrNothing({FullYearOfTwoDigits(parts[0]), parts[1], parts[2]});
}

std::optional<Date> ReadIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // A -1 from Digits needs no test of its own here, since IsRealDate refuses it as a year, a month
  // or a day.
  return RealOrNothing({Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)});
}

std::string IsoDateText(const Date& date) {
  std::string text;
  AppendPadded(text, date.Year, 4);
  text += '-';
  AppendPadded(text, date.Month, 2);
  text += '-';
  AppendPadded(text, date.Day, 2);
  return text;
}

}  // namespace zorvand::core
