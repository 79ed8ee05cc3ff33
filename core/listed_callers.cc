// The comparison of a caller's name with the sysop and the hidden callers.
#include "core/listed_callers.h"

#include "core/text_utils.h"

namespace zorvand::core {

bool IsListedCaller(const RunState& state, std::string_view name) {
  Text caller = UpperTrim(name);
  if (state.Bbs.ExcludeSysop == 1 && caller == UpperTrim(state.Bbs.BbsSysopName.View())) {
    return false;
  }
  for (const Name40& hidden : state.Settings.HiddenCallers) {
    if (caller == UpperTrim(hidden.View())) return false;
  }
  return true;
}

}  // namespace zorvand::core
