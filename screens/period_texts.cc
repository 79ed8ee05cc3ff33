// Whole-number arithmetic for the history figures; no floating point, so
// a row reads the same on every machine.
#include "screens/period_texts.h"

#include <cstddef>
#include <string>

namespace zorvand::screens {
namespace {

// The largest value of `digits` decimal digits, as text.
std::string Nines(int digits) { return std::string(static_cast<std::size_t>(digits), '9'); }

// A text of at most width characters: text itself, or the column's largest.
core::Text Within(std::string text, int width, const std::string& largest) {
  return static_cast<int>(text.size()) <= width ? text : largest;
}

}  // namespace

core::Text HoursAndMinutesText(std::uint64_t minutes) {
  std::uint64_t rest = minutes % 60;
  std::string text = std::to_string(minutes / 60) + "h ";
  if (rest < 10) text += '0';
  text += std::to_string(rest) + "m";
  return text;
}

core::Text MinutesPerVisitText(std::uint64_t minutes, std::uint64_t visits) {
  if (visits == 0) return "0.0";
  // Tenths, rounded half up: (20 * minutes + visits) / (2 * visits), in 128
  // bits since the counts of a history file may be as large as 64 bits hold.
  unsigned __int128 tenths = (static_cast<unsigned __int128>(minutes) * 20 + visits) /
                             (static_cast<unsigned __int128>(visits) * 2);
  auto whole = static_cast<std::uint64_t>(tenths / 10);
  auto tenth = static_cast<unsigned>(tenths % 10);
  return std::to_string(whole) + "." + std::to_string(tenth);
}

core::Text CountInColumn(std::uint64_t count, int width) {
  return Within(std::to_string(count), width, Nines(width));
}

core::Text TimeInColumn(std::uint64_t minutes, int width) {
  core::Text withMinutes = HoursAndMinutesText(minutes);
  if (static_cast<int>(withMinutes.Length()) <= width) return withMinutes;
  return Within(std::to_string(minutes / 60) + "h", width, Nines(width - 1) + "h");
}

core::Text MinutesPerVisitInColumn(std::uint64_t minutes, std::uint64_t visits, int width) {
  return Within(std::string(MinutesPerVisitText(minutes, visits).View()), width,
                Nines(width - 2) + ".9");
}

}  // namespace zorvand::screens
