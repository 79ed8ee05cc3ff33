// Who is named on the users lists. The sysop can be left off them (by the
// BBS's own setting), and so can any caller the option file hides; both are
// still counted in the statistics and the history, only never shown.
#pragma once

#include <string_view>

#include "core/run_state.h"

namespace zorvand::report {

// False for the sysop when ExcludeSysop is 1 and for every HiddenCallers
// name. Names are compared as the user table holds them: any letter case,
// spaces before and after the name ignored, the inner ones as written.
bool IsListedCaller(const core::RunState& state, std::string_view name);

}  // namespace zorvand::report
