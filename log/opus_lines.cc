#include "log/opus_lines.h"

#include <algorithm>
#include <cstring>

#include "core/date_texts.h"
#include "core/text_utils.h"
#include "log/log_line.h"
#include "log/month_names.h"

namespace zorvand::log {

OpusToday OpusTodayFor(const platform::LocalTime& now) {
  OpusToday today;
  today.YearPart = core::YearPart(now);
  platform::LocalTime lastYear = now;
  lastYear.Year -= 1;
  today.PreviousYearPart = core::YearPart(lastYear);
  core::Text month = core::ZeroPad2(core::DecimalText(now.Month).View());
  core::Text day = core::ZeroPad2(core::DecimalText(now.Day).View());
  // A month or day of more than two digits never comes from a clock; the
  // first two characters keep the comparison of four characters defined.
  std::copy_n(month.View().begin(), 2, today.MonthDay.begin());
  std::copy_n(day.View().begin(), 2, today.MonthDay.begin() + 2);
  return today;
}

bool DateOpusLine(std::string_view logLine, const OpusToday& today, LineStamp& stamp) {
  if (logLine.size() < MIN_EXAMINED_LENGTH || logLine[0] != '>') return false;
  const char monthText[3] = {RaisedColumn(logLine, 6), RaisedColumn(logLine, 7),
                             RaisedColumn(logLine, 8)};
  int month = LookUpMonth(std::string_view(monthText, 3));
  if (month == 0) return false;

  std::string_view monthPart = MonthPart(month);
  const char monthDay[4] = {monthPart[0], monthPart[1], RaisedColumn(logLine, 3),
                            RaisedColumn(logLine, 4)};
  bool lastYear = TextOrderKey(monthDay, 4) > TextOrderKey(today.MonthDay.data(), 4);
  std::string_view yearPart = (lastYear ? today.PreviousYearPart : today.YearPart).View();

  char* out = stamp.Chars.data();
  out[0] = yearPart[0];
  out[1] = yearPart[1];
  std::memcpy(out + 2, monthDay, 4);
  static constexpr std::size_t TIME_COLUMNS[6] = {10, 11, 13, 14, 16, 17};
  for (std::size_t i = 0; i < 6; ++i) out[6 + i] = RaisedColumn(logLine, TIME_COLUMNS[i]);
  return true;
}

}  // namespace zorvand::log
