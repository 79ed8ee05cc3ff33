// The month abbreviations of the system log, as both log styles write them
// in their date columns, and the lookup that turns one into its number.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zorvand::log {

inline constexpr std::array<std::string_view, 12> MONTH_NAMES = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The number (1 to 12) of the MONTH_NAMES entry that equals text exactly, or
// 0 when none does. Letter case counts: the log line is upper-cased before
// its month is looked up.
int LookUpMonth(std::string_view text);

// The month part of a DateText: the decimal month number brought to two
// characters, "01" to "12". month must be 1 to 12.
constexpr std::string_view MonthPart(int month) {
  constexpr std::string_view PARTS = "010203040506070809101112";
  return PARTS.substr(static_cast<std::size_t>(month - 1) * 2, 2);
}

}  // namespace zorvand::log
