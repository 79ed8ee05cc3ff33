// Dating of Opus-style log lines: every entry carries its own day, month and
// time of day, but no year.
//
//   > 14 Jan 08:05:30 RA   Ann Walker on-line at 2400 baud
//   column 1 ">", 3-4 day, 6-8 month, 10-11 hour, 13-14 minute, 16-17 second,
//   and the caller's name from column 24 (OPUS_NAME_COLUMN).
//
// The year comes from the clock. A line whose month and day lie after today
// is taken to be from last year: on 5 January a line of 31 December belongs
// to the year before, or it would be counted again on every run until the
// next December.
#pragma once

#include <cstdint>
#include <string_view>

#include "log/line_stamp.h"
#include "log/log_line.h"
#include "log/month_names.h"
#include "platform/platform.h"

namespace zorvand::log {

inline constexpr int OPUS_NAME_COLUMN = 24;

// Today, as the dating of one scan sees it: the clock is read once per scan,
// so every line of the scan is dated against the same day.
// The parts are held as numbers: the two characters of each year part with
// the first in the lowest byte, and the TextOrderKey of today's MMDD.
struct OpusToday {
  std::uint64_t YearCharacters = 0;          // this year, "26" for 2026
  std::uint64_t PreviousYearCharacters = 0;  // the year before, "25"
  std::uint64_t MonthDayOrder = 0;           // "0105" on 5 January
};

OpusToday OpusTodayFor(const platform::LocalTime& now);

// Dates one line: logLine is the line trimmed of spaces, upper-cased or not
// (the columns taken are raised as LogLine has them). Returns false, leaving
// stamp as it was, when the first character is not ">" or columns 6-8 are no
// month name. Otherwise stamp gets the year part (last year's when the line's
// MMDD compares greater as text than today's), the month number in two
// digits, columns 3-4, then columns 10-11, 13-14 and 16-17, all unchecked.
// A line shorter than MIN_EXAMINED_LENGTH is never dated. Inline: the scan
// runs it on nearly every line of the log.
inline bool DateOpusLine(std::string_view logLine, const OpusToday& today, LineStamp& stamp) {
  if (logLine.size() < MIN_EXAMINED_LENGTH || logLine[0] != '>') return false;
  int month = LookUpMonthRaising(logLine.data() + 5);  // columns 6-8
  if (month == 0) return false;

  // Columns 3-10 (the day first) and 10-17 (the time of day), raised.
  std::uint64_t dayColumns = RaisedEight(EightCharacters(logLine.data() + 2));
  std::uint64_t clock = RaisedEight(EightCharacters(logLine.data() + 9));
  std::uint64_t monthDay = MonthPartCharacters(month) | (dayColumns & 0xFFFF) << 16;
  bool lastYear = OrderKeyOf(monthDay, 4) > today.MonthDayOrder;
  std::uint64_t year = lastYear ? today.PreviousYearCharacters : today.YearCharacters;
  SetStamp(stamp, year | monthDay << 16 | HourPart(clock) << 48, MinuteSecondPart(clock));
  return true;
}

}  // namespace zorvand::log
