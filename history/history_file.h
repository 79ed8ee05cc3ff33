// The file of the daily history, ZORVHIST.CSV in the run directory (its
// format in history_csv.h): read whole before the run writes anything, and
// written whole under a temporary name, to be put in place with the
// statistics files.
#pragma once

#include <memory>
#include <string_view>

#include "core/run_state.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::history {

inline constexpr std::string_view HISTORY_FILE = "ZORVHIST.CSV";

// Reads HISTORY_FILE into state.History, replacing its rows; a file that is
// not there is an empty history. Needs no log scan. Returns false, having
// written the StatusLine "Error in ZORVHIST.CSV line N: ..." and leaving
// the rows empty, when the file cannot be read as a history. A failed read
// throws platform::IoError.
bool LoadHistory(core::RunState& state, platform::Platform& os);

// Adds this run's visits into the history and drops the old days: the rows
// are then those the new file holds (see MergeHistoryRows), dated against
// the day of the run's clock (core::RunClockOf) and
// state.Settings.HistoryDays.
void MergeHistory(core::RunState& state, platform::Platform& os);

// Writes state.History as the new HISTORY_FILE under its temporary name and
// finishes it; the caller puts it in place. Failures throw IoError.
std::unique_ptr<platform::ReplacementFile> WriteHistory(const core::RunState& state,
                                                        platform::Platform& os);

}  // namespace zorvand::history
