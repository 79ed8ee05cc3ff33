#include "log/opus_lines.h"

#include <algorithm>

#include "core/date_texts.h"
#include "core/text_utils.h"

namespace zorvand::log {
namespace {

// A year part always has two characters: YearPart takes two of the year.
std::uint64_t TwoCharacters(std::string_view part) {
  return static_cast<unsigned char>(part[0]) | static_cast<unsigned char>(part[1]) << 8;
}

}  // namespace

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
  today.MonthDayOrder = TextOrderKey(today.MonthDay.data(), 4);
  today.YearCharacters = TwoCharacters(today.YearPart.View());
  today.PreviousYearCharacters = TwoCharacters(today.PreviousYearPart.View());
  return today;
}

}  // namespace zorvand::log
