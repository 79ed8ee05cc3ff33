// The file of the daily history, ZORVHIST.CSV in the run directory (its
// format in history_csv.h), and what a run does with it.
//
// A file as the last run left it (history_record.h: the state file's entry
// of it) is not read whole:
// the run reads the file's first row, for its oldest day, and its last
// days from the end, those of the lists and from the first day this run
// adds to, checking every line it reads; and it rewrites only the days
// from the first it adds to: it writes their rows, merged with its own,
// under the file's temporary name, and its commit cuts the file at that
// day's first line and appends them (store/stats_files.h). Any other file
// is read whole and checked before the scan, and written whole and in
// order under the temporary name, to be renamed into place with the
// statistics: a file changed by anyone else, one that is no regular file
// with one name (a link), one whose door names this run's option file
// changes, and, once its oldest day is HISTORYDAYS + 31 days old or more,
// the file itself, so that the days older than HISTORYDAYS are dropped by
// one whole rewrite and a file holds between HISTORYDAYS and HISTORYDAYS +
// 31 days. A file in order is read in a window and never held whole; one
// out of order is sorted in pieces (history_sort.h). Both ways give the
// rows that reading every row, merging and dropping gives (history_merge.h)
// for the days within HISTORYDAYS.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/refusal.h"
#include "core/run_state.h"
#include "history/history_record.h"
#include "history/period_sums.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::history {

inline constexpr std::string_view HISTORY_FILE = "ZORVHIST.CSV";
// Where the initialisation keeps the history it replaces (store/stats_backup.h).
inline constexpr std::string_view HISTORY_BACKUP = "ZORVHIST.BAK";
// The days a file keeps beyond HISTORYDAYS before a whole rewrite drops them.
inline constexpr int HISTORY_EXTRA_DAYS = 31;

// The history file as the run found it before the scan, held open until
// the run writes the new one, so that it reads the same file again.
struct StoredHistory {
  std::unique_ptr<platform::InputFile> File;  // null when there is none
  // Set when the file is as the last run left it.
  std::optional<core::HistoryPlace> Record;
  std::string LastBytes;  // its last bytes, read to prove it so
  // A file read whole: its rows in order (those of a key together).
  bool InOrder = true;
};

// Opens HISTORY_FILE, and unless it is as record (the state file's entry
// of it, if any) says the last run left it, reads and checks every line of
// it. state.History is left empty, for this run's visits. Refuses, with
// the words "Error in ZORVHIST.CSV line N: ...", when the file cannot be
// read as a history; a failed read throws platform::IoError.
core::Outcome LoadHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                          const std::optional<core::HistoryPlace>& record);

// What a run puts into the commit for the history, and records after it.
struct HistoryUpdate {
  // The new file whole, to be renamed into place; or
  std::unique_ptr<platform::ReplacementFile> Whole;
  // the rows to append where the file is cut; or neither, when this run
  // changes nothing in it.
  std::optional<platform::StagedAppend> Append;
  // The file as the commit leaves it, for the state file: its identity,
  // size and time of modification as they will be (a file cut and
  // appended to takes its rows' time), the CRC-32 of its last bytes, the
  // door names of this run and this run's moment. Nothing when there is
  // no file.
  std::optional<core::HistoryPlace> Left;
};

// Adds this run's visits (state.History, as the scan left it) into the
// history, dated against the day of the run's clock (core::RunClockOf) and
// state.Settings.HistoryDays, and writes what the commit needs under the
// file's temporary name, finished. The new file's rows within the periods
// of lists and within HISTORYDAYS are added into lists, in the file's
// order; state.History is left empty. Refuses as LoadHistory does when a
// line read now cannot be read (a file changed during the run); failures
// of file operations throw IoError.
core::Outcome StageHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                           ListSums& lists, HistoryUpdate& update);

// The new history of the initialisation: its header line alone.
HistoryUpdate StageEmptyHistory(core::RunState& state, platform::Platform& os);

// For a reader of the history that writes none: the rows of the file in
// the periods of lists and within HISTORYDAYS of their last day, added into
// lists in the file's order, every line read checked; only the last days
// of a file as the last run left it are read. Refuses as LoadHistory does
// when the file cannot be read.
core::Outcome LoadHistoryLists(const core::RunState& state, platform::Platform& os, ListSums& lists,
                               const std::optional<core::HistoryPlace>& record);

// Checks every line of HISTORY_FILE without a run, as a run refuses them:
// the refusal of the first line a run refuses (LoadHistory's), or nothing
// when every line reads or there is no file. A failed read throws IoError.
core::Outcome CheckHistoryLines(platform::Platform& os);

}  // namespace zorvand::history
