// Whole numbers written as the option file and the date texts write them:
// leading spaces, an optional "+" or "-", then decimal digits or "$" and
// hexadecimal digits, taking up the whole rest of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zorvand::core {

// The number, if the text is one that fits in 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The number reduced modulo 65536 into -32768..32767 (70000 gives 4464);
// 0 for a text that is not a number.
std::int16_t WholeNumberOrZero(std::string_view text);

// The 16-bit signed value of a wider number, reduced modulo 65536.
constexpr std::int16_t Wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// a + b for the use counts, which never wrap: the sum stops at 32767 (and
// at -32768), so a popular door is never turned into a negative count.
constexpr std::int16_t SaturatingAdd16(std::int16_t a, int b) {
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > INT16_MAX) return INT16_MAX;
  if (sum < INT16_MIN) return INT16_MIN;
  return static_cast<std::int16_t>(sum);
}

}  // namespace zorvand::core
