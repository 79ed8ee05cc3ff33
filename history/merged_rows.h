// The rows of a new history file, written as they come: the file's rows,
// in order, merged with this run's, one line per day, door and caller.
// What it writes is what the whole merge writes (history_merge.h) for the
// same rows, the file's and then the run's: the rows that share a key one
// row with their sums and the first one's door name, a keyed door's rows
// under this run's name, the days before the first kept dropped. A line of
// the file that nothing changes is copied as it stands.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/history_table.h"
#include "core/run_state.h"
#include "history/history_reader.h"
#include "history/period_sums.h"
#include "platform/replacement_file.h"

namespace zorvand::history {

struct MergeSettings {
  std::int64_t FirstKept = 0;  // a core::DayCount: rows dated before are dropped
  std::int64_t ListsFrom = 0;  // rows from this day on go to the lists as well
  // The name each place's rows take: this run's for a place with a key.
  std::array<std::optional<std::string>, core::MAX_DOORS + 1> Names;
  // The file's rows must be as the run writes them and strictly in order,
  // as a file the last run left is; else in order, a key's rows together.
  bool AsTheRunWrote = false;
};

// The settings of this run: its doors' names (each door by its Place, in
// whatever order the table holds them), the days it keeps and lists.
MergeSettings SettingsOf(const core::DoorTable& doors, std::int64_t firstKept,
                         std::int64_t listsFrom);

// The new file's bytes as they are written, gathered into large pieces,
// its last bytes kept for the record of the file (history_record.h).
class HistoryOutput {
 public:
  explicit HistoryOutput(platform::ReplacementFile& file) : file_(file) {}
  void Write(std::string_view bytes);
  // Writes what is gathered; the file then holds every byte.
  void Flush();
  // The last HISTORY_CHECKED_MAX bytes written, or all of them.
  std::string LastBytes() const;

 private:
  platform::ReplacementFile& file_;
  std::string pending_;
  std::string last_;
};

enum class Merged {
  Done,
  // The file's rows are not in the order the settings ask for: the caller
  // reads them another way, writing the file afresh.
  OutOfOrder,
};

// Writes the rows of fileRows merged with runRows (sorted by day, door place
// and caller, one per key) to out, and adds those dated from ListsFrom on
// into lists. The rows of fileRows stop at its end or at its fault, which
// its caller asks it for.
Merged MergeRows(RowSource& fileRows, std::span<const core::HistoryRow> runRows,
                 const MergeSettings& settings, HistoryOutput& out, ListSums& lists);

// Sorts this run's rows by day, door place and caller, keeping the order of
// rows that share them (the scan makes one row per key).
void SortRunRows(std::vector<core::HistoryRow>& rows);

}  // namespace zorvand::history
