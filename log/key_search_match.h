// The comparison of a text of the key search with a line where a pass of
// the search found a candidate, shared by the forms of the pass, so that
// each keeps it inline.
#pragma once

#include <cstdint>
#include <string_view>

#include "log/key_search.h"
#include "log/log_line.h"

namespace zorvand::log {
namespace key_search_parts {

template <bool Raising>
inline std::uint32_t Taken(std::uint64_t characters) {
  return static_cast<std::uint32_t>(Raising ? RaisedEight(characters) : characters);
}

template <bool Raising>
inline char Taken(char c) {
  return Raising ? Raised(c) : c;
}

}  // namespace key_search_parts

// Most candidates differ within their first four characters, which one
// comparison of words settles.
template <bool Raising>
inline bool KeySearch::MatchesAt(int key, std::string_view line, std::size_t at) const {
  std::string_view text = keys_[key].View();
  std::size_t room = line.size() - at;
  if (text.size() > room) return false;
  const char* here = line.data() + at;
  std::size_t i = 0;
  if (text.size() >= 4) {
    if (key_search_parts::Taken<Raising>(CharactersAt<4>(here)) != prefixes_[key]) return false;
    i = 4;
  }
  // Texts are short: a plain loop costs less than a call.
  for (; i < text.size(); ++i) {
    if (key_search_parts::Taken<Raising>(here[i]) != text[i]) return false;
  }
  return true;
}

}  // namespace zorvand::log
