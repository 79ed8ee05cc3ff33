// The history figures within their columns.
#include "screens/period_texts.h"

#include <cstddef>
#include <string>

#include "report/figure_texts.h"

namespace zorvand::screens {
namespace {

// The largest value of `digits` decimal digits, as text.
std::string Nines(int digits) { return std::string(static_cast<std::size_t>(digits), '9'); }

// A text of at most width characters: text itself, or the column's largest.
core::Text Within(std::string text, int width, const std::string& largest) {
  return static_cast<int>(text.size()) <= width ? text : largest;
}

}  // namespace

core::Text CountInColumn(std::uint64_t count, int width) {
  return Within(std::to_string(count), width, Nines(width));
}

core::Text TimeInColumn(std::uint64_t minutes, int width) {
  core::Text withMinutes = report::HoursAndMinutesText(minutes);
  if (static_cast<int>(withMinutes.Length()) <= width) return withMinutes;
  return Within(std::to_string(minutes / 60) + "h", width, Nines(width - 1) + "h");
}

core::Text MinutesPerVisitInColumn(std::uint64_t minutes, std::uint64_t visits, int width) {
  return Within(std::string(report::MinutesPerVisitText(minutes, visits).View()), width,
                Nines(width - 2) + ".9");
}

}  // namespace zorvand::screens
