#include "core/history_date.h"

#include <algorithm>
#include <string>

namespace zorvand::core {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// The value of count digits at text, or -1 when one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A value wider than width is written whole, 10000 as "10000"; the min keeps the unsigned
// subtraction from wrapping.
void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  out.append(static_cast<std::size_t>(width) - std::min<std::size_t>(width, digits.size()), '0');
  out += digits;
}

}  // namespace

int FullYearOfTwoDigits(int twoDigits) {
  return twoDigits < 80 ? 2000 + twoDigits : 1900 + twoDigits;
}

bool IsRealDate(const HistoryDate& date) {
  if (date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12) return false;
  // The month must have been checked by now, as DaysInMonth indexes its table with it.
  return date.Day >= 1 && date.Day <= DaysInMonth(date.Year, date.Month);
}

// The days-from-civil count: years start on 1 March, so the leap day is the
// last day of its year, and a 400-year era has 146097 days.
std::int64_t DayCount(const HistoryDate& date) {
  std::int64_t year = date.Month <= 2 ? date.Year - 1 : date.Year;
  std::int64_t era = year / 400;
  std::int64_t yearOfEra = year - era * 400;
  std::int64_t monthFromMarch = date.Month > 2 ? date.Month - 3 : date.Month + 9;
  // The first term is the days before the month, counted from 1 March: April has monthFromMarch 1,
  // and 155 / 5 = 31.
  std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.Day - 1;
  std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 1 January 1970 is day 135080 of era 4, and 4 * 146097 + 135080 = 719468, so it counts as 0.
  return era * 146097 + dayOfEra - 719468;
}

// DayCount backwards: the era, the day of the era, the year of the era
// (less a day every four years, one back every hundred and one more every
// four hundred), then the month from March.
HistoryDate DateOfDayCount(std::int64_t days) {
  std::int64_t z = days + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t dayOfEra = z - era * 146097;
  std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return HistoryDate{year, month, day};
}

std::optional<HistoryDate> ReadIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // A part with a character that is not a digit comes back as -1, which IsRealDate refuses.
  HistoryDate date{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

std::string IsoDateText(const HistoryDate& date) {
  std::string text;
  AppendPadded(text, date.Year, 4);
  text += '-';
  AppendPadded(text, date.Month, 2);
  text += '-';
  AppendPadded(text, date.Day, 2);
  return text;
}

}  // namespace zorvand::core
