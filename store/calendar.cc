#include "store/calendar.h"

#include <string>

#include "core/whole_number.h"

namespace zorvand::store {
namespace {

std::string_view Piece(std::string_view text, std::size_t start) {
  return start < text.size() ? text.substr(start, 2) : std::string_view();
}

}  // namespace

Date ReadDateText(std::string_view dateText) {
  Date date;
  std::string year = "19" + std::string(Piece(dateText, 0));
  date.Year = core::WholeNumberOrZero(year);
  if (date.Year >= 1900 && date.Year <= 1979)
    date.Year = static_cast<std::int16_t>(date.Year + 100);
  date.Month = core::WholeNumberOrZero(Piece(dateText, 2));
  date.Day = core::WholeNumberOrZero(Piece(dateText, 4));
  return date;
}

std::int16_t DayNumber(int day, int month, int year) {
  // January and February count with the year before, so the leap day falls
  // at the end of the counted year.
  std::int64_t y = month == 1 || month == 2 ? year - 1 : year;
  std::int64_t m = month == 1 || month == 2 ? month + 13 : month + 1;
  // Trunc(365.25 y) and Trunc(30.6001 m), without real numbers; C++ division
  // truncates toward zero as Trunc does.
  std::int64_t number = 1461 * y / 4 + 306001 * m / 10000 + day + 1720982;
  return core::Wrap16(number);
}

std::int16_t DaySpan(int startDay, int startMonth, int startYear, int endDay, int endMonth,
                     int endYear) {
  return core::Wrap16(DayNumber(endDay, endMonth, endYear) -
                      DayNumber(startDay, startMonth, startYear));
}

}  // namespace zorvand::store
