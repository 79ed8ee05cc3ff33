// Orders the door and user tables by use, most used first. Only a strictly
// greater count moves a slot up, so slots with equal counts keep their order.
// User slot 1, the placeholder entry of the user file, never takes part.
#pragma once

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::report {

void RankDoors(core::RunState& state, platform::Console& console);
void RankUsers(core::RunState& state, platform::Console& console);

}  // namespace zorvand::report
