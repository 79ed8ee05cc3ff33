// Whole-number arithmetic for the history figures; no floating point, so
// a row reads the same on every machine.
#include "report/figure_texts.h"

#include <string>

namespace zorvand::report {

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

}  // namespace zorvand::report
