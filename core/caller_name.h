// A caller's name as the UserTable holds it, wherever it comes from: the
// log, ZORVIST.DAT or a HIDE line.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/run_state.h"

namespace zorvand::core {

// The first 40 characters of name, each Ctrl-Z among them a space. A
// Ctrl-Z inside ZORVIST.DAT could end its text there and lose every caller
// after it, so a name never holds one; the lists show the space too.
inline Name40 CallerNameAsKept(std::string_view name) {
  char kept[Name40::MAX_LENGTH];
  std::size_t length = std::min(name.size(), Name40::MAX_LENGTH);
  std::replace_copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), kept, '\x1A',
                    ' ');
  return Name40(std::string_view(kept, length));
}

}  // namespace zorvand::core
