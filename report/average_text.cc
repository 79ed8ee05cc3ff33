// The day span and the two-decimal average of the ranking rows.
#include "report/average_text.h"

#include <cassert>

#include "core/text_utils.h"
#include "report/average_days.h"

namespace zorvand::report {

std::uint16_t AverageDaySpan(std::string_view since, const core::Date& today) {
  std::int16_t span = report::DaySpan(report::SinceDate(since), today);
  auto counted = static_cast<std::uint16_t>(span + 1);
  return counted == 0 ? 1 : counted;
}

core::Text AverageText(std::int16_t uses, std::uint16_t daySpan) {
  assert(daySpan != 0);
  // In integers: a binary fraction such as 0.075 sits just below its
  // decimal value and would round the wrong way.
  std::int64_t magnitude = uses < 0 ? -static_cast<std::int64_t>(uses) : uses;
  std::int64_t hundredths = (magnitude * 200 + daySpan) / (2 * std::int64_t{daySpan});
  core::Text text(uses < 0 ? "-" : "");
  text.Append(core::DecimalText(static_cast<long>(hundredths / 100)).View());
  text.Append('.');
  text.Append(core::ZeroPad2(core::DecimalText(static_cast<long>(hundredths % 100)).View()).View());
  return text;
}

}  // namespace zorvand::report
