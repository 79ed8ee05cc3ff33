// The month abbreviations of the system log, as both log styles write them
// in their date columns, and the lookup that turns one into its number.
//
// A look-up runs for nearly every line of a log, so it compares one number
// instead of twelve texts: the three characters packed into a number pick
// one of sixteen slots, (packed * MONTH_SLOT_MULTIPLIER) >> 28, in which
// every month has a slot of its own, and the text is that slot's month or
// none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorvand::log {

inline constexpr std::array<std::string_view, 12> MONTH_NAMES = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace month_slots {

constexpr std::uint32_t Packed(char first, char second, char third) {
  return static_cast<unsigned char>(first) | static_cast<unsigned char>(second) << 8 |
         static_cast<unsigned char>(third) << 16;
}

constexpr unsigned Slot(std::uint32_t packed) {
  constexpr std::uint32_t MONTH_SLOT_MULTIPLIER = 26576;
  return static_cast<std::uint32_t>(packed * MONTH_SLOT_MULTIPLIER) >> 28;
}

struct Table {
  // The packed name of each slot's month; NONE, which no three characters
  // pack to, in the four slots that hold none.
  std::array<std::uint32_t, 16> Names{};
  std::array<std::uint8_t, 16> Months{};
};
inline constexpr std::uint32_t NONE = 0xFFFFFFFF;

constexpr Table MakeTable() {
  Table table;
  table.Names.fill(NONE);
  for (std::size_t i = 0; i < MONTH_NAMES.size(); ++i) {
    std::string_view name = MONTH_NAMES[i];
    std::uint32_t packed = Packed(name[0], name[1], name[2]);
    table.Names[Slot(packed)] = packed;
    table.Months[Slot(packed)] = static_cast<std::uint8_t>(i + 1);
  }
  return table;
}
inline constexpr Table TABLE = MakeTable();

constexpr bool EveryMonthHasItsSlot() {
  int filled = 0;
  for (std::uint32_t name : TABLE.Names) filled += name != NONE;
  return filled == 12;
}
static_assert(EveryMonthHasItsSlot(), "two months share a slot: choose another multiplier");

constexpr int MonthOf(std::uint32_t packed) {
  unsigned slot = Slot(packed);
  return TABLE.Names[slot] == packed ? TABLE.Months[slot] : 0;
}

}  // namespace month_slots

// The number (1 to 12) of the MONTH_NAMES entry that equals text exactly, or
// 0 when none does. Letter case counts: the log line is upper-cased before
// its month is looked up.
constexpr int LookUpMonth(std::string_view text) {
  if (text.size() != 3) return 0;
  return month_slots::MonthOf(month_slots::Packed(text[0], text[1], text[2]));
}

// The same as LookUpMonth of the three characters at three once raised to
// upper case, for a line not yet raised. Clearing bit 5 of a character makes
// it one of the upper-case letters only if it is that letter in either case,
// so the names, all letters, compare as after raising.
constexpr int LookUpMonthRaising(const char* three) {
  constexpr std::uint32_t CLEAR_CASE_BITS = 0xDFDFDF;
  return month_slots::MonthOf(month_slots::Packed(three[0], three[1], three[2]) & CLEAR_CASE_BITS);
}

// The month part of a DateText: the decimal month number brought to two
// characters, "01" to "12". month must be 1 to 12.
constexpr std::string_view MonthPart(int month) {
  constexpr std::string_view PARTS = "010203040506070809101112";
  return PARTS.substr(static_cast<std::size_t>(month - 1) * 2, 2);
}

// The two characters of MonthPart as a number, the first in the lowest byte.
constexpr std::uint32_t MonthPartCharacters(int month) {
  constexpr std::array<std::uint16_t, 13> PARTS = [] {
    std::array<std::uint16_t, 13> parts{};
    for (int m = 1; m <= 12; ++m)
      parts[m] = static_cast<std::uint16_t>(('0' + m / 10) | ('0' + m % 10) << 8);
    return parts;
  }();
  return PARTS[month];
}

}  // namespace zorvand::log
