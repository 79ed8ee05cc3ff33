// The daily history that the run keeps when HISTORY YES is set: what each
// day brought each door from each caller. During the scan the rows are this
// run's visits; after the merge, the new file's rows from the first day it
// did not keep as text (at least the last 30 days), with this run's visits
// added and old days dropped, and the new bulletins of the week, the month
// and the time in doors rank from them. The JSON export holds every row of
// the file.
//
// Names are held in code page 437, as the rest of the run holds them; the
// history file converts them to UTF-8 and back. A name is taken into the
// history as HistoryName makes it, from the log and from the file alike, so
// that the same caller's rows meet run after run. Counts stop at
// MAX_HISTORY_COUNT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/short_text.h"

namespace zorvand::core {

// The most characters of a name in the history, as the user table holds
// names from the log.
inline constexpr std::size_t HISTORY_NAME_MAX = 40;

// A caller's or a door's name as the history holds it: its first
// HISTORY_NAME_MAX characters, every control byte (below 0x20, and 0x7F)
// as a space, so that the file holds printable characters only and showing
// it runs no escape sequence a caller chose.
ShortText<HISTORY_NAME_MAX> HistoryName(std::string_view name);

// The largest count of the history, 2^53 - 1: up to it, a reader that
// holds numbers as doubles (a JSON parser, a spreadsheet) holds every whole
// number exactly. Counts read from the file and sums stop there, so the
// export gives each exactly and never negative.
inline constexpr std::uint64_t MAX_HISTORY_COUNT = (std::uint64_t{1} << 53) - 1;

// a + b, stopping at MAX_HISTORY_COUNT rather than going past it or wrapping.
constexpr std::uint64_t HistorySum(std::uint64_t a, std::uint64_t b) {
  return a >= MAX_HISTORY_COUNT || b >= MAX_HISTORY_COUNT - a ? MAX_HISTORY_COUNT : a + b;
}

struct HistoryRow {
  core::Date Date;            // the day of the line that entered the door
  int DoorPlace = 0;          // the door's place in the option file, 1 to MAX_DOORS
  std::string DoorName;       // HistoryName of the door's name in the writing run's option file
  std::string CallerName;     // as HistoryName makes the user table's name
  std::uint64_t Entries = 0;  // once per call, as the statistics count
  std::uint64_t Visits = 0;   // every entry line
  std::uint64_t Minutes = 0;  // the sum of the visits' minutes in the door

  friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// One row per day, door and caller.
struct HistoryTable {
  std::vector<HistoryRow> Rows;

  friend bool operator==(const HistoryTable&, const HistoryTable&) = default;
};

}  // namespace zorvand::core
