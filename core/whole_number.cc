/*
 * Reads a signed decimal or hexadecimal number digit by digit and gives up at the first character
 * or size that rules it out. WholeNumberOrZero builds on that reading and narrows it to 16 bits.
 */
#include "core/whole_number.h"

namespace zorvand::core {
namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  // In base 10 the letters, worth 10 to 15, are turned away here.
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  // Hexadecimal takes all 32 bits ($FFFFFFFF is -1); decimal must fit the
  // signed range.
  const std::uint64_t limit =
      base == 16 ? 0xFFFFFFFFULL : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
    // text.
    if (magnitude > limit) return std::nullopt;
  }
  // For "-5" the unsigned subtraction wraps, and its low 32 bits, 0xFFFFFFFB, read as -5.
  auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
  return static_cast<std::int32_t>(bits);
}

std::int16_t WholeNumberOrZero(std::string_view text) {
  std::optional<std::int32_t> number = ParseWholeNumber(text);
  return number ? Wrap16(*number) : std::int16_t{0};
}

}  // namespace zorvand::core
