#include "report/average_days.h"

#include <string>

#include "core/whole_number.h"

namespace zorvand::report {
namespace {

std::string_view Piece(std::string_view text, std::size_t start) {
  return start < text.size() ? text.substr(start, 2) : std::string_view();
}

bool TwoDigits(std::string_view part) {
  return part.size() == 2 && part[0] >= '0' && part[0] <= '9' && part[1] >= '0' && part[1] <= '9';
}

}  // namespace

core::Date SinceDate(std::string_view dateText) {
  core::Date date;
  std::string_view year = Piece(dateText, 0);
  date.Year = TwoDigits(year) ? core::FullYearOfTwoDigits((year[0] - '0') * 10 + (year[1] - '0'))
                              : core::WholeNumberOrZero("19" + std::string(year));
  date.Month = core::WholeNumberOrZero(Piece(dateText, 2));
  date.Day = core::WholeNumberOrZero(Piece(dateText, 4));
  return date;
}

std::int16_t DayNumber(const core::Date& date) {
  // January and February count with the year before, so the leap day falls
  // at the end of the counted year.
  bool early = date.Month == 1 || date.Month == 2;
  std::int64_t y = early ? date.Year - 1 : date.Year;
  std::int64_t m = early ? date.Month + 13 : date.Month + 1;
  // Trunc(365.25 y) and Trunc(30.6001 m), without real numbers; C++ division
  // truncates toward zero as Trunc does.
  std::int64_t number = 1461 * y / 4 + 306001 * m / 10000 + date.Day + 1720982;
  return core::Wrap16(number);
}

std::int16_t DaySpan(const core::Date& start, const core::Date& end) {
  return core::Wrap16(DayNumber(end) - DayNumber(start));
}

}  // namespace zorvand::report
