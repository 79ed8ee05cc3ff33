#include "log/frontdoor_lines.h"

#include "core/calendar.h"

namespace zorvand::log {

int HeaderDate::Month() const {
  if (!Known()) return 0;
  return (static_cast<int>(DateColumns >> 16 & 0xFF) - '0') * 10 +
         (static_cast<int>(DateColumns >> 24 & 0xFF) - '0');
}

namespace frontdoor_parts {
namespace {

std::uint64_t Code(char c) { return static_cast<unsigned char>(c); }

// The date characters of the stamp from the parts: each two characters,
// the first at the lower byte.
std::uint64_t DateColumnsOf(char year0, char year1, int month, char day0, char day1) {
  return Code(year0) | Code(year1) << 8 | std::uint64_t{MonthPartCharacters(month)} << 16 |
         Code(day0) << 32 | Code(day1) << 40;
}

char Digit(int value) { return static_cast<char>('0' + value); }

}  // namespace

void ReadHeader(std::string_view line, HeaderDate& carried) {
  int month = LookUpMonthRaising(line.data() + 19);
  carried.DateColumns = month == 0
                            ? 0
                            : DateColumnsOf(RaisedColumn(line, 24), RaisedColumn(line, 25), month,
                                            RaisedColumn(line, 17), RaisedColumn(line, 18));
  carried.LastEntryClock = 0;
}

// Moves the carried date on to the next day, the month's length that of the
// two-digit year as the calendar reads it; a date whose day or year is not
// digits stays as it is.
void MoveToNextDay(HeaderDate& carried) {
  const core::ShortText<2> dayText = carried.Day();
  const core::ShortText<2> yearText = carried.Year();
  int day = TwoDigits(dayText.View()[0], dayText.View()[1]);
  int year = TwoDigits(yearText.View()[0], yearText.View()[1]);
  int month = carried.Month();
  if (day < 1 || year < 0) return;
  if (++day > core::DaysInMonth(core::FullYearOfTwoDigits(year), month)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
  }
  carried.DateColumns =
      DateColumnsOf(Digit(year / 10), Digit(year % 10), month, Digit(day / 10), Digit(day % 10));
}

void FollowMidnight(std::uint64_t clockOrder, HeaderDate& carried) {
  std::int32_t seconds = SecondsOfDay(ByteSwap64(clockOrder));
  std::int32_t last = SecondsOfDay(ByteSwap64(carried.LastEntryClock));
  if (seconds >= 0 && last >= 0 && last - seconds > MIDNIGHT_STEP_BACK) MoveToNextDay(carried);
}

}  // namespace frontdoor_parts

}  // namespace zorvand::log
