// A caller's name as the UserTable holds it, wherever it comes from: the
// log, ZORVIST.DAT or a HIDE line.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/run_state.h"

namespace zorvand::core {

// Sets kept to the first 40 characters of name, each Ctrl-Z among them a
// space. A Ctrl-Z inside ZORVIST.DAT could end its text there and lose
// every caller after it, so a name never holds one; the lists show the
// space too. A name hardly ever holds one: the common case is a copy and
// one search. A first run over a FrontDoor log of 30 MB (140,000 calls)
// took 1.6 M instructions more so, of 284.7 M; rebuilding every name took
// 4.3 M more (bench/count_instructions.sh).
inline void KeepCallerName(Name40& kept, std::string_view name) {
  kept.Assign(name);
  std::string_view held = kept.View();
  if (held.find('\x1A') == std::string_view::npos) return;
  char spaced[Name40::MAX_LENGTH];
  std::replace_copy(held.begin(), held.end(), spaced, '\x1A', ' ');
  kept.Assign(std::string_view(spaced, held.size()));
}

}  // namespace zorvand::core
