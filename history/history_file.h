// The file of the daily history, ZORVHIST.CSV in the run directory (its
// format in history_csv.h): read whole before the run writes anything, and
// written whole under a temporary name, to be put in place with the
// statistics files.
//
// A file as the run writes it (history_layout.h) is not parsed whole: the
// new file takes the lines of the days before the first that this run adds
// to, bar those it drops, as they stand. Only the days from the first that
// this run adds to or the lists show are read into rows and merged, and of
// those only the days from the first it adds to are written anew. Any other
// file is read into rows whole. Both ways write the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/refusal.h"
#include "core/run_state.h"
#include "history/history_layout.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::history {

inline constexpr std::string_view HISTORY_FILE = "ZORVHIST.CSV";
// Where the initialisation keeps the history it replaces (store/stats_backup.h).
inline constexpr std::string_view HISTORY_BACKUP = "ZORVHIST.BAK";

// The history file as LoadHistory read it, for the merge and the writing.
struct StoredHistory {
  std::string Text;  // empty when there is no file
  HistoryLayout Layout;
  // Set by MergeHistory: the lines of Text, from KeptBegin to KeptEnd, that
  // the new file holds as they stand, between its header and the rows of
  // state.History dated from the day WrittenFrom (a core::DayCount) on. The
  // rows dated before it are the last kept lines read again for the lists.
  std::size_t KeptBegin = 0;
  std::size_t KeptEnd = 0;
  std::int64_t WrittenFrom = std::numeric_limits<std::int64_t>::min();
};

// Reads HISTORY_FILE into stored and looks at every line; a file that is not
// there is an empty history. state.History is left empty, for this run's
// visits. Needs no log scan. Refuses with "Error in ZORVHIST.CSV line N:
// ..." when the file cannot be read as a history. A failed read throws
// platform::IoError.
core::Outcome LoadHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os);

// LoadHistory, then every row of the file into state.History: for a reader
// of the history that writes none.
core::Outcome LoadHistoryRows(core::RunState& state, platform::Platform& os);

// Adds this run's visits (state.History, as the scan left it) into the
// history and drops the old days, dated against the day of the run's clock
// (core::RunClockOf) and state.Settings.HistoryDays. state.History then
// holds at least the new file's rows from the first of the listDays days up
// to the run's day, or from the first day this run adds to if that is
// earlier, to the end.
void MergeHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                  int listDays);

// Writes the new HISTORY_FILE, stored's kept lines and the rows of
// state.History from stored.WrittenFrom on, under its temporary name and
// finishes it; the caller puts it in place. Failures throw IoError.
std::unique_ptr<platform::ReplacementFile> WriteHistory(const core::RunState& state,
                                                        const StoredHistory& stored,
                                                        platform::Platform& os);

}  // namespace zorvand::history
