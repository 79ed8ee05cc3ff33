// The initialisation run ("ZORVAND /I"): both statistics files created
// afresh, so that all counting starts over.
#pragma once

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::store {

// Writes ZORVAND.DAT (an empty header and one record per door slot, named
// as the option file names it, every other byte zero) and ZORVIST.DAT (the
// placeholder entry), and puts both in place together, with the run's
// StatusLines. The same option file always gives the same bytes.
void InitialiseStore(const core::RunState& state, platform::Platform& os);

}  // namespace zorvand::store
