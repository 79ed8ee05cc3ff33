// Short texts: byte strings of code page 437 with a declared maximum length,
// the way the system's records and files hold them. Storing a longer value
// keeps only its first characters up to that maximum; nothing else cuts a
// text anywhere in the system.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace zorvand::core {

template <std::size_t Max>
class ShortText {
  static_assert(Max >= 1 && Max <= 255, "a short text holds at most 255 characters");

 public:
  static constexpr std::size_t MAX_LENGTH = Max;

  constexpr ShortText() = default;
  // Implicit, so that a field is set as simply as in the record layouts:
  // slot.Name = "NONE".
  ShortText(std::string_view text) { Assign(text); }                         // NOLINT
  ShortText(const char* text) : ShortText(std::string_view(text)) {}         // NOLINT
  ShortText(const std::string& text) : ShortText(std::string_view(text)) {}  // NOLINT
  template <std::size_t Other>
  ShortText(const ShortText<Other>& text) : ShortText(text.View()) {}  // NOLINT

  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), Max));
    if (length_ > 0) std::memcpy(chars_.data(), text.data(), length_);
  }

  void Append(std::string_view text) {
    std::size_t room = Max - length_;
    std::size_t take = std::min(text.size(), room);
    if (take > 0) std::memcpy(chars_.data() + length_, text.data(), take);
    length_ = static_cast<std::uint8_t>(length_ + take);
  }

  void Append(char c) { Append(std::string_view(&c, 1)); }
  // Empty again, as assigning "" makes it, without building a text to copy:
  // the log scan clears the caller on nearly every line of a first run.
  void Clear() { length_ = 0; }

  std::string_view View() const { return std::string_view(chars_.data(), length_); }
  std::size_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  // The character at column (counting from 1, as the log columns do);
  // a space beyond the end.
  char Column(std::size_t column) const {
    return column >= 1 && column <= length_ ? chars_[column - 1] : ' ';
  }

  template <std::size_t Other>
  bool operator==(const ShortText<Other>& other) const {
    return View() == other.View();
  }
  template <typename T>
  requires std::is_convertible_v<const T&, std::string_view>
  bool operator==(const T& other) const { return View() == std::string_view(other); }

 private:
  std::array<char, Max> chars_{};
  std::uint8_t length_ = 0;
};

template <std::size_t Max>
std::ostream& operator<<(std::ostream& out, const ShortText<Max>& text) {
  return out << '"' << text.View() << '"';
}

// The general text of at most 255 characters that the text utilities return.
using Text = ShortText<255>;

}  // namespace zorvand::core
