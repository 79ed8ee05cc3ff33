/*
 * Forms the clock's date and time as fixed-width digits, the largest unit first, so that within a
 * century the texts sort by time.
 */
#include "core/date_texts.h"

#include "core/text_utils.h"

namespace zorvand::core {
namespace {

Text TwoDigits(int value) { return ZeroPad2(DecimalText(value).View()); }

}  // namespace

ShortText<2> YearPart(const platform::LocalTime& now) {
  Text year = DecimalText(now.Year);
  // For 2005 this takes "05". The min keeps substr from throwing on a year of one digit.
  return ZeroPad2(year.View().substr(std::min<std::size_t>(2, year.Length()), 2));
}

DateText TodayDateText(const platform::LocalTime& now) {
  DateText date = YearPart(now);
  date.Append(TwoDigits(now.Month).View());
  date.Append(TwoDigits(now.Day).View());
  return date;
}

TimeText NowTimeText(const platform::LocalTime& now) {
  TimeText time = TwoDigits(now.Hour);
  time.Append(TwoDigits(now.Minute).View());
  time.Append(TwoDigits(now.Second).View());
  return time;
}

}  // namespace zorvand::core
