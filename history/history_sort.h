// The rows of a history file that is not in order (one edited by hand),
// put in order without holding them all: read in pieces of some 32 MB of
// rows, each piece sorted, its rows of one key added up, and, when the
// file holds more than one piece, written as lines to a scratch file in
// the run directory, one sorted run after another; then every run is read
// back at once, through a window of its own, and the runs merged in
// order. The rows come out as the whole merge's stable sort puts them: of
// rows that share a key, the file's first first, so that their sum keeps
// its door name. A file whose rows fit in one piece is sorted in memory,
// and needs no scratch file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/history_table.h"
#include "history/history_csv.h"
#include "history/history_reader.h"
#include "platform/platform.h"

namespace zorvand::history {

// The scratch file, removed when the rows are done with and by the next
// run after one that was killed.
inline constexpr std::string_view HISTORY_SCRATCH = "ZORVHIST.SR$";
// About the memory the rows of one piece take.
inline constexpr std::size_t SORT_PIECE_BYTES = 32 * 1024 * 1024;

class SortedFileRows {
 public:
  // The rows of file dated firstKept (a core::DayCount) or later.
  SortedFileRows(platform::Platform& os, platform::InputFile& file, std::int64_t firstKept,
                 std::size_t pieceBytes = SORT_PIECE_BYTES);
  ~SortedFileRows();
  SortedFileRows(const SortedFileRows&) = delete;
  SortedFileRows& operator=(const SortedFileRows&) = delete;

  // Reads the whole file, checking every line, and sorts its rows; the
  // fault of the first line that cannot be read, and then no rows. Failed
  // file operations throw IoError.
  std::optional<HistoryFault> Sort();
  // The rows in order, once sorted.
  RowSource& Rows() { return *rows_; }
  // How many runs went to the scratch file (0 for a file sorted in memory).
  std::size_t Runs() const { return runs_.size(); }

 private:
  void WriteRun();

  platform::Platform& os_;
  platform::InputFile& file_;
  std::int64_t firstKept_;
  std::size_t pieceBytes_;
  std::vector<core::HistoryRow> piece_;
  std::unique_ptr<platform::OutputFile> scratch_;
  std::uint64_t written_ = 0;
  std::vector<std::uint64_t> runs_;  // where each run ends in the scratch file
  std::unique_ptr<platform::InputFile> scratchIn_;
  std::unique_ptr<RowSource> rows_;
};

}  // namespace zorvand::history
