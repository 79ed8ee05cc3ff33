// This run's visits added into the history as read: one row per day, door
// and caller, its figures summed, the door names of this run's option file
// (as core::HistoryName makes them),
// and the days older than the sysop keeps dropped.
#pragma once

#include "core/history_table.h"
#include "core/run_state.h"

namespace zorvand::history {

// Sorts the rows by date, door place and caller name (code page 437 bytes),
// and makes the rows that share all three one row with the sum of their
// entries, visits and minutes (a sum stops at the largest count rather than
// wrap). The scan has already added its visits into one row per key, so
// only a history file that holds a key twice leaves rows to sum here. A row whose place this run's
// option file defines (a door key, and a name other than "NONE") takes that door's name; the others
// keep theirs. Then drops the rows dated historyDays days or more before today; rows dated after
// today stay.
void MergeHistoryRows(core::HistoryTable& table, const core::DoorTable& doors,
                      const core::Date& today, int historyDays);

}  // namespace zorvand::history
