// The rows of the daily history that the scan's visits add into: one row
// per day, door place and caller, found through an index of the rows the
// table already holds, so that what the scan keeps grows with the days,
// doors and callers met and not with the length of the log.
//
// The index is a table of row numbers with open addressing: some eight
// bytes per row at most sixteen, no allocation of its own per row, and a
// search that reads a row only when the stored hash matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/history_table.h"

namespace zorvand::history {

// The day, door place and caller that make a history row one of its own.
struct HistoryRowKey {
  core::Date Date;
  int DoorPlace = 0;
  std::string_view CallerName;  // bytes as the user table holds them
};

class HistoryRowIndex {
 public:
  // Indexes the rows already in rows (those that the logs read before
  // added: the history file's rows join them only after the scan, see
  // history_file.h); of rows that share a key, the first is the one found.
  // rows must outlive the index.
  explicit HistoryRowIndex(std::vector<core::HistoryRow>& rows);

  // The place in rows of the row with key, appended with doorName and no
  // figures when there is none yet. Allocates only for a new row.
  std::size_t RowFor(const HistoryRowKey& key, std::string_view doorName);

 private:
  // A place of the open-addressing table: the hash of its row's key and
  // the row's place in rows plus one; 0 is a free place.
  struct Slot {
    std::uint32_t Hash = 0;
    std::uint32_t RowPlusOne = 0;
  };

  static std::uint32_t HashOf(const HistoryRowKey& key);
  bool IsRowOf(const HistoryRowKey& key, std::uint32_t rowPlusOne) const;
  // Puts a row in its place, the table having a free place for it.
  void Place(std::uint32_t hash, std::uint32_t rowPlusOne);
  // Doubles the table when it is half full, so that searches stay short.
  void GrowIfHalfFull();

  std::vector<core::HistoryRow>& rows_;
  std::vector<Slot> slots_;  // a power of two of them
  std::size_t used_ = 0;
};

}  // namespace zorvand::history
