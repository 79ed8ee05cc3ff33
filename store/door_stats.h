// The door statistics file ZORVAND.DAT (layout in door_stat_record.h): the
// header that bounds each log scan, and the cumulative uses of each door
// slot, matched to the door table by slot position.
#pragma once

#include <string_view>

#include "core/run_state.h"
#include "platform/platform.h"
#include "store/door_stat_record.h"
#include "store/stats_files.h"

namespace zorvand::store {

// Sets LastRunDate, LastRunTime and StartDate from the header, each empty
// where the header holds none (UpdateDoorStats starts the statistics on the
// run's day then). Reads no clock: the run reads it after this, once
// (core/run_moment.h). The file must be writable: a read-only file, a
// missing one or one shorter than its header throws IoError.
void ReadStatsHeader(core::RunState& state, platform::Platform& os);

// Reads ZORVAND.DAT for a run that only reports the statistics and changes
// no file: the header as ReadStatsHeader reads it, and every door slot
// merged with its stored record as UpdateDoorStats merges it, without new
// uses. A date the file does not hold stays empty: StartDate when the
// header holds none, and a slot's Since when its record holds none or is
// another door's (both so after the initialisation, and the next run dates
// them). The file need not be writable; a missing or short one throws
// IoError.
void ReadDoorStats(core::RunState& state, platform::Platform& os);

// Merges this run's door uses into the stored totals and writes the new
// file (RunCount + 1) into pending.Files, to be put in place with the user
// file. The new header's last run is the run's moment (MomentDate,
// MomentTime; the clock's date and time when no moment was taken), its
// StartDate the one read, or the day of the run's clock
// (core::RunClockOf) when none was; a new door slot's Since is that day
// too. On return every door slot holds its cumulative total and a Since.
// Records after record 100, and every byte that no field changes, are
// carried over exactly.
void UpdateDoorStats(core::RunState& state, platform::Platform& os, PendingStats& pending);

// Whether the bytes of a ZORVAND.DAT hold nothing that a normal run has
// counted: exactly the header and the 100 door records, every door record
// with 0 uses. The header (the time of the last run, the count of runs) is
// no count of entries, so a run that counted nothing leaves this true. A
// file of any other size is not known to hold nothing.
bool DoorFileCountsNothing(std::string_view bytes);

// Merges one slot with its stored record, as UpdateDoorStats does for each.
void MergeDoorSlot(core::DoorSlot& slot, DoorStatRecord& record, const core::DateText& today);

}  // namespace zorvand::store
