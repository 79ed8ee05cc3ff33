#include "log/opus_lines.h"

#include <algorithm>
#include <array>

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
  today.YearCharacters = TwoCharacters(core::YearPart(now).View());
  platform::LocalTime lastYear = now;
  lastYear.Year -= 1;
  today.PreviousYearCharacters = TwoCharacters(core::YearPart(lastYear).View());
  core::Text month = core::ZeroPad2(core::DecimalText(now.Month).View());
  core::Text day = core::ZeroPad2(core::DecimalText(now.Day).View());
  // A month or day of more than two digits never comes from a clock; the
  // first two characters keep the comparison of four characters defined.
  std::array<char, 4> monthDay{};
  std::copy_n(month.View().begin(), 2, monthDay.begin());
  std::copy_n(day.View().begin(), 2, monthDay.begin() + 2);
  today.MonthDayOrder = TextOrderKey(monthDay.data(), 4);
  return today;
}

}  // namespace zorvand::log
