#include "log/frontdoor_lines.h"

#include "core/calendar.h"

namespace zorvand::log::frontdoor_parts {
namespace {

core::ShortText<2> Columns2(std::string_view line, std::size_t first) {
  const char part[2] = {RaisedColumn(line, first), RaisedColumn(line, first + 1)};
  return std::string_view(part, 2);
}

core::ShortText<2> TwoDigitText(int value) {
  const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  return std::string_view(digits, 2);
}

// Keeps the date characters of the stamp in step with the carried parts.
void ComposeDateColumns(HeaderDate& carried) {
  auto code = [](const core::ShortText<2>& part, std::size_t at) {
    return std::uint64_t{static_cast<unsigned char>(part.View()[at])};
  };
  carried.DateColumns = code(carried.HeaderYear, 0) | code(carried.HeaderYear, 1) << 8 |
                        std::uint64_t{MonthPartCharacters(carried.HeaderMonth)} << 16 |
                        code(carried.HeaderDay, 0) << 32 | code(carried.HeaderDay, 1) << 40;
}

}  // namespace

void ReadHeader(std::string_view line, HeaderDate& carried) {
  carried.HeaderDay = Columns2(line, 17);
  carried.HeaderYear = Columns2(line, 24);
  carried.HeaderMonth = static_cast<std::int16_t>(LookUpMonthRaising(line.data() + 19));
  carried.LastEntryClock = 0;
  ComposeDateColumns(carried);
}

// Moves the carried date on to the next day, the month's length that of the
// two-digit year as the calendar reads it; a date whose day or year is not
// digits stays as it is.
void MoveToNextDay(HeaderDate& carried) {
  std::string_view dayText = carried.HeaderDay.View();
  std::string_view yearText = carried.HeaderYear.View();
  int day = TwoDigits(dayText[0], dayText[1]);
  int year = TwoDigits(yearText[0], yearText[1]);
  int month = carried.HeaderMonth;
  if (day < 1 || year < 0) return;
  if (++day > core::DaysInMonth(core::FullYearOfTwoDigits(year), month)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
  }
  carried.HeaderDay = TwoDigitText(day);
  carried.HeaderMonth = static_cast<std::int16_t>(month);
  carried.HeaderYear = TwoDigitText(year);
  ComposeDateColumns(carried);
}

void FollowMidnight(std::uint64_t clockOrder, HeaderDate& carried) {
  std::int32_t seconds = SecondsOfDay(ByteSwap64(clockOrder));
  std::int32_t last = SecondsOfDay(ByteSwap64(carried.LastEntryClock));
  if (seconds >= 0 && last >= 0 && last - seconds > MIDNIGHT_STEP_BACK) MoveToNextDay(carried);
}

}  // namespace zorvand::log::frontdoor_parts
