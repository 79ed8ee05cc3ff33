/*
 * Maps or trims bytes and returns the result as a new Text. The mappings first copy the input into
 * a Text and loop over that stored copy, so its length, not the caller's, bounds the writes into
 * the local array. The trims only narrow a view.
 */
#include "core/text_utils.h"

#include <charconv>

namespace zorvand::core {
namespace {

constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char Raised(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char Lowered(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view WithoutLeadingSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // Empty or all-space text gives npos, for which substr would throw.
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace

Text UpperCase(std::string_view text) {
  Text result(text);
  std::string_view stored = result.View();
  char raised[Text::MAX_LENGTH];
  for (std::size_t i = 0; i < stored.size(); ++i) raised[i] = Raised(stored[i]);
  result.Assign(std::string_view(raised, stored.size()));
  return result;
}

Text ProperCase(std::string_view text) {
  Text source(text);
  std::string_view stored = source.View();
  char proper[Text::MAX_LENGTH];
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Only a space counts, so "o'NEIL mc-coy" gives "O'neil Mc-coy".
    bool startsWord = i == 0 || stored[i - 1] == ' ';
    proper[i] = startsWord ? Raised(stored[i]) : Lowered(stored[i]);
  }
  return Text(std::string_view(proper, stored.size()));
}

Text TrimLeadingSpaces(std::string_view text) { return Text(WithoutLeadingSpaces(text)); }

Text TrimTrailingSpaces(std::string_view text) { return Text(WithoutTrailingSpaces(text)); }

Text Trimmed(std::string_view text) {
  return Text(WithoutTrailingSpaces(WithoutLeadingSpaces(text)));
}

Text UpperTrim(std::string_view text) {
  // The temporary from UpperCase lives until this full expression ends; a view of it kept in a
  // variable would dangle.
  return Text(WithoutTrailingSpaces(WithoutLeadingSpaces(UpperCase(text).View())));
}

Text ZeroPad2(std::string_view text) {
  Text padded;
  // "7" gives "07", and empty text gives "00".
  for (std::size_t length = text.size(); length < 2; ++length) padded.Append('0');
  padded.Append(text);
  return padded;
}

Text DecimalText(long value) {
  // A 64-bit long needs at most 20 characters with its sign, so the conversion cannot run out of
  // room.
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;
  return Text(std::string_view(digits, end - digits));
}

Text ControlBytesAsSpaces(std::string_view text) {
  Text source(text);
  std::string_view stored = source.View();
  char spaced[Text::MAX_LENGTH];
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for below
    // 0x20.
    unsigned char byte = static_cast<unsigned char>(stored[i]);
    spaced[i] = byte < 0x20 || byte == 0x7F ? ' ' : stored[i];
  }
  return Text(std::string_view(spaced, stored.size()));
}

}  // namespace zorvand::core
