// The initialisation run ("ZORVAND /I"): both statistics files created
// afresh, so that all counting starts over.
#pragma once

#include "core/run_state.h"
#include "platform/platform.h"
#include "store/stats_backup.h"
#include "store/stats_files.h"

namespace zorvand::store {

// Writes ZORVAND.DAT (an empty header and one record per door slot, named
// as the option file names it, every other byte zero) and ZORVIST.DAT (the
// placeholder entry) into pending, with the StatusLines of the start of the
// run. The same option file always gives the same bytes.
void InitialiseStore(const core::RunState& state, platform::Platform& os, PendingStats& pending);

// Puts the pending files in place together (the pair, the backups and any
// companion that the caller added), removes the backups that the new ones
// outdate, and ends the run with its closing StatusLines.
void FinishInitialisation(const core::RunState& state, platform::Platform& os,
                          PendingStats& pending, const KeptBackups& backups = {});

}  // namespace zorvand::store
