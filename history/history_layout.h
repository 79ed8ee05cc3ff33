// What one reading of the whole history file finds out about it, besides
// its faults: where each day's lines start, and whether the file is as the
// run writes it (the rows in order, one per day, door and caller, each
// line as FormatHistory writes it). The run then writes the days it leaves
// as they were by copying their lines, and reads only the last days into
// rows: on a history of a year, a daily run parses some thirty days
// instead of four hundred.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_state.h"
#include "history/history_csv.h"

namespace zorvand::history {

struct HistoryDayStart {
  std::int64_t Day = 0;    // core::DayCount of the day
  std::size_t Offset = 0;  // where its first line starts in the text
};

// The door name field that the lines of one door place carry.
struct PlaceNameField {
  bool Seen = false;   // the place has a line
  bool Mixed = false;  // its lines do not all carry the same name
  std::string Field;   // the field as the first line has it
};

struct HistoryLayout {
  // Where the first row's line starts, past the byte order mark and the
  // header; the text's size when it has no rows.
  std::size_t RowsStart = 0;
  // Rows in order of day, door place and caller, no two alike, every line
  // as FormatHistory writes it, the last ended by its LF.
  bool AsWritten = true;
  // The day of every row, in order, with its first line; whole only when
  // AsWritten.
  std::vector<HistoryDayStart> DayStarts;
  std::array<PlaceNameField, core::MAX_DOORS + 1> DoorNames;
};

// Reads the whole text for its layout. Returns the fault that ParseHistory
// returns for the same text, if any, and then layout is not to be used.
std::optional<HistoryFault> ReadHistoryLayout(std::string_view text, HistoryLayout& layout);

// The rows of the text from offset on, the start of a row's line, into
// table.Rows as ParseHistory reads them, the lines as written read
// the quick way; for a text whose layout was read without a fault.
void ReadHistoryRowsFrom(std::string_view text, std::size_t offset, core::HistoryTable& table);

// Where the lines of the days from `day` on start: the offset of the first
// day start at or after it, or the end of the text.
std::size_t OffsetOfDay(const HistoryLayout& layout, std::size_t textSize, std::int64_t day);

}  // namespace zorvand::history
