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

namespace zorvand::log {

inline constexpr int FRONTDOOR_NAME_COLUMN = 13;
inline constexpr std::string_view DATE_HEADER_MARK = "----------  ";

// The date carried from the last header line to the entries after it. A
// scan starts with it empty, so that entries before the first header line
// are never dated.
struct HeaderDate {
  core::ShortText<2> HeaderDay;
  core::ShortText<4> HeaderYear;  // holds the two characters of the year
  std::int16_t HeaderMonth = 0;   // 0: the last header's month was unknown
  // The time of day of the last entry dated since the header, in seconds;
  // -1 when there is none or its time was not all digits.
  std::int32_t LastEntrySeconds = -1;
};

// A header is written when a session starts, so the entries of a call that
// runs past midnight still stand under the day before. When an entry's time
// of day is more than MIDNIGHT_STEP_BACK seconds earlier than the entry
// before it, midnight has passed: the carried date moves on by one day. A
// smaller step back (a door that logs a little out of order) is not one.
inline constexpr std::int32_t MIDNIGHT_STEP_BACK = 12 * 3600;

// Dates one line: logLine is the line trimmed of spaces, upper-cased or not
// (the columns taken are raised as LogLine has them). A header line replaces
// the carried date and is itself never dated. An entry line is dated while
// the carried month is known and its first character is ">": stamp gets the
// carried year, month and day, then columns 3-4, 6-7 and 9-10, all
// unchecked. Returns false, leaving stamp as it was, for every other line.
// A line shorter than MIN_EXAMINED_LENGTH is passed over, header or not.
// An entry after midnight of its session's day is dated on the next day
// (see MIDNIGHT_STEP_BACK), when the carried day and year are digits.
bool DateFrontDoorLine(std::string_view logLine, HeaderDate& carried, LineStamp& stamp);

}  // namespace zorvand::log
