// A path the run was given or formed: kept whole, whatever its length. A
// cut path would open or create another file; a path beyond what the host
// accepts is refused by the host when it is opened ("path not found").
// The interface is that of the short texts, so that a path is set, joined
// and shown as any other text of the run state.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/short_text.h"

namespace zorvand::core {

class PathText {
 public:
  PathText() = default;
  // Implicit, as for the short texts: settings.LogFile = arguments[0].
  PathText(std::string_view text) : text_(text) {}    // NOLINT
  PathText(const char* text) : text_(text) {}         // NOLINT
  PathText(const std::string& text) : text_(text) {}  // NOLINT
  template <std::size_t Max>
  PathText(const ShortText<Max>& text) : text_(text.View()) {}  // NOLINT

  void Assign(std::string_view text) { text_.assign(text); }
  void Append(std::string_view text) { text_.append(text); }
  void Append(char c) { text_.push_back(c); }

  std::string_view View() const { return text_; }
  std::size_t Length() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }

  bool operator==(const PathText& other) const { return text_ == other.text_; }
  template <typename T>
  requires std::is_convertible_v<const T&, std::string_view>
  bool operator==(const T& other) const { return View() == std::string_view(other); }

 private:
  std::string text_;
};

inline std::ostream& operator<<(std::ostream& out, const PathText& text) {
  return out << '"' << text.View() << '"';
}

}  // namespace zorvand::core
