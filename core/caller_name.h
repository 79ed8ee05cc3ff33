// The texts of a caller's entry as the UserTable holds them, wherever they
// come from: the name from the log, ZORVIST.DAT or a HIDE line, the date
// counting began from ZORVIST.DAT.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/short_text.h"

namespace zorvand::core {

// Sets kept to the first characters of text that it holds, each Ctrl-Z
// among them a space. A Ctrl-Z inside ZORVIST.DAT could end its text there
// and lose every caller after it, so no text written there holds one; the
// lists show the space too. A text hardly ever holds one: the common case
// is a copy and one search. A first run over a FrontDoor log of 30 MB
// (140,000 calls) took 1.6 M instructions more so for the names, of
// 284.7 M; rebuilding every name took 4.3 M more
// (bench/count_instructions.sh).
template <std::size_t Max>
void KeepCallerText(ShortText<Max>& kept, std::string_view text) {
  kept.Assign(text);
  std::string_view held = kept.View();
  if (held.find('\x1A') == std::string_view::npos) return;
  std::string spaced(held);
  std::replace(spaced.begin(), spaced.end(), '\x1A', ' ');
  kept.Assign(spaced);
}

}  // namespace zorvand::core
