#include "log/frontdoor_lines.h"

#include <algorithm>

#include "core/text_utils.h"
#include "log/log_line.h"
#include "log/month_names.h"

namespace zorvand::log {
namespace {

core::ShortText<2> Columns2(std::string_view line, std::size_t first) {
  const char part[2] = {RaisedColumn(line, first), RaisedColumn(line, first + 1)};
  return std::string_view(part, 2);
}

void ReadHeader(std::string_view line, HeaderDate& carried) {
  carried.HeaderDay = Columns2(line, 17);
  carried.HeaderYear = Columns2(line, 24);
  const char monthText[3] = {RaisedColumn(line, 20), RaisedColumn(line, 21),
                             RaisedColumn(line, 22)};
  carried.HeaderMonth = static_cast<std::int16_t>(LookUpMonth(std::string_view(monthText, 3)));
  carried.LastEntrySeconds = -1;
}

int TwoDigits(char tens, char units) {
  if (tens == ' ') tens = '0';  // some door toolkits pad hours with a space
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

std::int32_t SecondsOfDay(std::string_view line) {
  int hour = TwoDigits(RaisedColumn(line, 3), RaisedColumn(line, 4));
  int minute = TwoDigits(RaisedColumn(line, 6), RaisedColumn(line, 7));
  int second = TwoDigits(RaisedColumn(line, 9), RaisedColumn(line, 10));
  if (hour < 0 || minute < 0 || second < 0) return -1;
  return hour * 3600 + minute * 60 + second;
}

int DaysInMonth(int month, int twoDigitYear) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Two-digit years from 80 on are of the 1900s, as the averages read them.
  int year = twoDigitYear + (twoDigitYear >= 80 ? 1900 : 2000);
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

core::ShortText<2> TwoDigitText(int value) {
  const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  return std::string_view(digits, 2);
}

// Moves the carried date on to the next day; a date whose day or year is not
// digits stays as it is.
void MoveToNextDay(HeaderDate& carried) {
  std::string_view dayText = carried.HeaderDay.View();
  std::string_view yearText = carried.HeaderYear.View();
  int day = TwoDigits(dayText[0], dayText[1]);
  int year = TwoDigits(yearText[0], yearText[1]);
  int month = carried.HeaderMonth;
  if (day < 1 || year < 0) return;
  if (++day > DaysInMonth(month, year)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
  }
  carried.HeaderDay = TwoDigitText(day);
  carried.HeaderMonth = static_cast<std::int16_t>(month);
  carried.HeaderYear = TwoDigitText(year);
}

void FollowMidnight(std::string_view line, HeaderDate& carried) {
  std::int32_t seconds = SecondsOfDay(line);
  if (seconds >= 0 && carried.LastEntrySeconds >= 0 &&
      carried.LastEntrySeconds - seconds > MIDNIGHT_STEP_BACK) {
    MoveToNextDay(carried);
  }
  carried.LastEntrySeconds = seconds;
}

// A carried part is two characters once a header has set it; before the
// first header it is empty and padded, as the date is formed for every line.
template <std::size_t Max>
void PadCarried(core::ShortText<Max>& part) {
  if (part.Length() < 2) part = core::ZeroPad2(part.View());
}

}  // namespace

bool DateFrontDoorLine(std::string_view logLine, HeaderDate& carried, LineStamp& stamp) {
  if (logLine.size() < MIN_EXAMINED_LENGTH) return false;
  if (logLine.substr(0, DATE_HEADER_MARK.size()) == DATE_HEADER_MARK) ReadHeader(logLine, carried);
  PadCarried(carried.HeaderYear);
  PadCarried(carried.HeaderDay);
  if (carried.HeaderMonth < 1 || carried.HeaderMonth > 12) return false;
  if (logLine[0] != '>') return false;
  FollowMidnight(logLine, carried);

  std::string_view year = carried.HeaderYear.View();
  std::string_view month = MonthPart(carried.HeaderMonth);
  std::string_view day = carried.HeaderDay.View();
  char* out = stamp.Chars.data();
  const char date[6] = {year[0], year[1], month[0], month[1], day[0], day[1]};
  std::copy_n(date, 6, out);
  static constexpr std::size_t TIME_COLUMNS[6] = {3, 4, 6, 7, 9, 10};
  for (std::size_t i = 0; i < 6; ++i) out[6 + i] = RaisedColumn(logLine, TIME_COLUMNS[i]);
  return true;
}

}  // namespace zorvand::log
