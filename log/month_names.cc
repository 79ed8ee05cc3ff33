/*
 * Finds a month's number by comparing whole integers: the names are packed three bytes to a word
 * at compile time, and the text is packed the same way before the comparison.
 */
#include "log/month_names.h"

#include <cstdint>

namespace zorvand::log {
namespace {

constexpr std::uint32_t Packed(std::string_view three) {
  return static_cast<unsigned char>(three[0]) | static_cast<unsigned char>(three[1]) << 8 |
         static_cast<unsigned char>(three[2]) << 16;
}

// The names as numbers, so that a look-up compares twelve words.
constexpr std::array<std::uint32_t, 12> PACKED_NAMES = [] {
  std::array<std::uint32_t, 12> packed{};
  for (std::size_t i = 0; i < 12; ++i) packed[i] = Packed(MONTH_NAMES[i]);
  return packed;
}();

}  // namespace

int LookUpMonth(std::string_view text) {
  // Packed reads exactly three characters, so shorter text must be turned away first; the test
  // also keeps "JANU" from matching as "JAN".
  if (text.size() != 3) return 0;
  std::uint32_t packed = Packed(text);
  int found = 0;
  for (int month = 1; month <= 12; ++month) {
    if (packed == PACKED_NAMES[month - 1]) found = month;
  }
  return found;
}

}  // namespace zorvand::log
