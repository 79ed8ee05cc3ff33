// Dating of FrontDoor-style log lines: entries carry only a time of day; the
// date comes from the last date header line before them.
//
//   ----------  Mon 14 Jan 91, RA 2.02 line #1
//   > 08:05:30  Ann Walker on-line at 2400 baud
//
// A header line starts with ten hyphens and two spaces and holds the day at
// columns 17-18, the month at 20-22 and the year at 24-25. An entry line has
// ">" in column 1, the hour at 3-4, the minute at 6-7, the second at 9-10,
// and the caller's name from column 13 (FRONTDOOR_NAME_COLUMN).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/short_text.h"
#include "log/line_stamp.h"
#include "log/log_line.h"
#include "log/month_names.h"

namespace zorvand::log {

inline constexpr int FRONTDOOR_NAME_COLUMN = 13;
inline constexpr std::string_view DATE_HEADER_MARK = "----------  ";

// The date carried from the last header line to the entries after it, and
// the time of day of the last entry since: all a FrontDoor-style line's
// dating depends on, so that a reading may start anywhere in a log with
// the state it had there (log/resume_point.h).
struct HeaderDate {
  // The six date characters of the stamp (YYMMDD: the header's year, its
  // month's number, its day, each part as two characters), first in the
  // lowest byte, as the low six bytes of a number, so that an entry line
  // costs no more than one load for its date. 0 before the first header,
  // or after one whose month is no month name: no line is dated then.
  std::uint64_t DateColumns = 0;
  // The time of day of the last entry dated since the header: columns 3-10
  // as read, as the TextOrderKey of their eight characters; 0 when there is
  // none.
  std::uint64_t LastEntryClock = 0;

  bool Known() const { return DateColumns != 0; }
  // The parts, as the header wrote them and midnights moved them on.
  core::ShortText<2> Year() const { return Part(0); }
  int Month() const;  // 1 to 12, or 0 while not Known
  core::ShortText<2> Day() const { return Part(4); }
  bool operator==(const HeaderDate&) const = default;

 private:
  core::ShortText<2> Part(int at) const {
    const char part[2] = {static_cast<char>(DateColumns >> (8 * at)),
                          static_cast<char>(DateColumns >> (8 * at + 8))};
    return std::string_view(part, 2);
  }
};

// A header is written when a session starts, so the entries of a call that
// runs past midnight still stand under the day before. When an entry's time
// of day is more than MIDNIGHT_STEP_BACK seconds earlier than the entry
// before it, midnight has passed: the carried date moves on by one day. A
// smaller step back (a door that logs a little out of order) is not one.
inline constexpr std::int32_t MIDNIGHT_STEP_BACK = 12 * 3600;

namespace frontdoor_parts {

// The slow steps of the dating, out of line: they run once per header, per
// midnight, or per time of day that sorts before the last one.
void ReadHeader(std::string_view line, HeaderDate& carried);
void MoveToNextDay(HeaderDate& carried);
// Moves the carried date on when the time of day clockOrder (as
// HeaderDate::LastEntryClock holds it) is more than MIDNIGHT_STEP_BACK
// earlier than the last entry's, both all digits.
//
// The dating calls this only when the time sorts before the last one as
// text; one that sorts at or after it is no such step back. At the first
// character where the two differ, the later time has either the greater
// digit, and so is the later time of day, or a "0" where the earlier has a
// space, the same value, and then they differ in lower places alone, by
// less than ten hours.
void FollowMidnight(std::uint64_t clockOrder, HeaderDate& carried);

// The value of two digits, a space as tens counting as "0"; -1 when either
// is no digit.
constexpr int TwoDigits(char tens, char units) {
  if (tens == ' ') tens = '0';  // some door toolkits pad hours with a space
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

// The time of day in seconds from "HH:MM:SS" held as EightCharacters gives
// it, or -1 when a part is not all digits; a space as the tens of a part
// counts as "0". Raising changes no digit, so the columns need not be
// raised. All six digits are checked and taken at once.
constexpr std::int32_t SecondsOfDay(std::uint64_t clock) {
  constexpr std::uint64_t EACH = 0x0101010101010101;
  constexpr std::uint64_t DIGITS = 0xFFFF00FFFF00FFFF;  // the places of the six digits
  constexpr std::uint64_t TENS = 0x0080000080000080;    // the high bits of the tens
  // A byte's high bit where it is a space: exactly, whatever its neighbours.
  std::uint64_t other = clock ^ ' ' * EACH;
  std::uint64_t spaces = ~(((other & 0x7F * EACH) + 0x7F * EACH) | other | 0x7F * EACH);
  clock += (spaces & TENS) >> 3;  // 0x80 >> 3 is "0" - " "
  std::uint64_t digits = (clock & DIGITS) | ('0' * EACH & ~DIGITS);
  std::uint64_t low7 = digits & 0x7F * EACH;
  std::uint64_t fromZero = low7 + (0x80 - '0') * EACH;      // high bit: at least "0"
  std::uint64_t pastNine = low7 + (0x80 - '9' - 1) * EACH;  // high bit: past "9"
  if ((~fromZero | pastNine | digits) & 0x80 * EACH) return -1;
  std::uint64_t value = digits - '0' * EACH;  // each byte 0 to 9
  auto two = [value](int at) {
    return static_cast<std::int32_t>((value >> (8 * at) & 0xFF) * 10 +
                                     (value >> (8 * at + 8) & 0xFF));
  };
  return two(0) * 3600 + two(3) * 60 + two(6);
}

}  // namespace frontdoor_parts

// Dates one line: logLine is the line trimmed of spaces, upper-cased or not
// (the columns taken are raised as LogLine has them). A header line replaces
// the carried date and is itself never dated. An entry line is dated while
// the carried month is known and its first character is ">": stamp gets the
// carried year, month and day, then columns 3-4, 6-7 and 9-10, all
// unchecked. Returns false, leaving stamp as it was, for every other line.
// A line shorter than MIN_EXAMINED_LENGTH is passed over, header or not.
// An entry after midnight of its session's day is dated on the next day
// (see MIDNIGHT_STEP_BACK), when the carried day and year are digits.
// Inline: the scan runs it on nearly every line of the log.
inline bool DateFrontDoorLine(std::string_view logLine, HeaderDate& carried, LineStamp& stamp) {
  using namespace frontdoor_parts;
  if (logLine.size() < MIN_EXAMINED_LENGTH) return false;
  if (logLine[0] == '-' && logLine.substr(0, DATE_HEADER_MARK.size()) == DATE_HEADER_MARK) {
    ReadHeader(logLine, carried);
  }
  if (!carried.Known() || logLine[0] != '>') return false;

  std::uint64_t clockColumns = EightCharacters(logLine.data() + 2);  // columns 3-10
  std::uint64_t clockOrder = OrderKeyOf(clockColumns, 8);
  // Only a time that sorts before the last one as text can be a step back.
  if (clockOrder < carried.LastEntryClock) FollowMidnight(clockOrder, carried);
  carried.LastEntryClock = clockOrder;
  std::uint64_t clock = RaisedEight(clockColumns);
  SetStamp(stamp, carried.DateColumns | HourPart(clock) << 48, MinuteSecondPart(clock));
  return true;
}

}  // namespace zorvand::log
