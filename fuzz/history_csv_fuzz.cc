// Any ZORVHIST.CSV: read or refused with a line inside the text; what was
// read is written, and the written text reads back into the same rows and
// writes the same bytes; adding the rows up and dropping old days gives a
// history that reads back too.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/run_state.h"
#include "history/history_csv.h"
#include "history/history_merge.h"

namespace {

using namespace zorvand;

// The written text of a table, which must read back into the same rows.
std::string WrittenAndReadBack(const core::HistoryTable& table) {
  std::string written = history::FormatHistory(table);
  core::HistoryTable back;
  if (history::ParseHistory(written, back) || back != table) __builtin_trap();
  if (history::FormatHistory(back) != written) __builtin_trap();
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  core::HistoryTable table;
  if (std::optional<history::HistoryFault> fault = history::ParseHistory(text, table)) {
    // The line named is one the text has.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (fault->Line < 1 || static_cast<std::size_t>(fault->Line) > lines) __builtin_trap();
    return 0;
  }
  WrittenAndReadBack(table);

  auto doors = std::make_unique<core::DoorTable>();
  (*doors)[1].Name = "TRADE WARS";
  (*doors)[1].LogKey = "TW2002";
  (*doors)[2].Name = "NONE";
  (*doors)[2].LogKey = "GAMES";
  std::size_t before = table.Rows.size();
  history::MergeHistoryRows(table, *doors, {2026, 12, 20}, size % 3660 + 1);
  if (table.Rows.size() > before) __builtin_trap();
  for (std::size_t i = 1; i < table.Rows.size(); ++i) {
    const core::HistoryRow& a = table.Rows[i - 1];
    const core::HistoryRow& b = table.Rows[i];
    // Strictly ordered: one row per day, door and caller.
    if (!(std::tie(a.Date, a.DoorPlace, a.CallerName) <
          std::tie(b.Date, b.DoorPlace, b.CallerName))) {
      __builtin_trap();
    }
  }
  WrittenAndReadBack(table);
  return 0;
}
