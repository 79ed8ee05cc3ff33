// The daily history that the run keeps when HISTORY YES is set: what each
// day brought each door from each caller. During the scan the rows are this
// run's visits; after the merge, the new file's rows from the first day it
// did not keep as text (at least the last 30 days), with this run's visits
// added and old days dropped, and the new bulletins of the week, the month
// and the time in doors rank from them. The JSON export holds every row of
// the file.
//
// Names are held in code page 437, as the rest of the run holds them; the
// history file converts them to UTF-8 and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorvand::core {

// A day with its full year (the two-digit years of the log read as
// 1980-2079).
struct HistoryDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;

  friend bool operator==(const HistoryDate&, const HistoryDate&) = default;
  friend auto operator<=>(const HistoryDate&, const HistoryDate&) = default;
};

struct HistoryRow {
  HistoryDate Date;           // the day of the line that entered the door
  int DoorPlace = 0;          // the door's place in the option file, 1 to MAX_DOORS
  std::string DoorName;       // the door's name in the option file of the writing run
  std::string CallerName;     // as the user table holds it (at most 40 characters)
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
