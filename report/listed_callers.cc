// The comparison of a caller's name with the sysop and the hidden callers.
#include "report/listed_callers.h"

#include "core/text_utils.h"

namespace zorvand::report {

bool IsListedCaller(const core::RunState& state, std::string_view name) {
  core::Text caller = core::UpperTrim(name);
  if (state.Bbs.ExcludeSysop == 1 && caller == core::UpperTrim(state.Bbs.BbsSysopName.View())) {
    return false;
  }
  for (const core::Name40& hidden : state.Settings.HiddenCallers) {
    if (caller == core::UpperTrim(hidden.View())) return false;
  }
  return true;
}

}  // namespace zorvand::report
