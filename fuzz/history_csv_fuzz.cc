// Any ZORVHIST.CSV: read or refused with a line inside the text; what was
// read is written, and the written text reads back into the same rows and
// writes the same bytes; adding the rows up and dropping old days gives a
// history that reads back too. The run's own reading (the layout, read the
// quick way where it can be) refuses the same texts with the same fault, and
// its merge, which keeps the lines of older days as text, writes the same
// file and holds the same rows for the lists as the merge of every row. A
// text counts nothing, as /I judges it, exactly when it reads with every
// count of every row 0.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/calendar.h"
#include "core/run_state.h"
#include "history/history_csv.h"
#include "history/history_file.h"
#include "history/history_layout.h"
#include "history/history_merge.h"
#include "platform/fake_platform.h"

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

// Strictly ordered: one row per day, door and caller, in the order of the key.
void TrapUnlessStrictlyOrdered(const core::HistoryTable& table) {
  for (std::size_t i = 1; i < table.Rows.size(); ++i) {
    const core::HistoryRow& a = table.Rows[i - 1];
    const core::HistoryRow& b = table.Rows[i];
    if (!(std::tie(a.Date, a.DoorPlace, a.CallerName) <
          std::tie(b.Date, b.DoorPlace, b.CallerName))) {
      __builtin_trap();
    }
  }
}

constexpr int LIST_DAYS = 30;

std::vector<core::HistoryRow> MonthRows(const std::vector<core::HistoryRow>& rows,
                                        const core::Date& today) {
  std::vector<core::HistoryRow> month;
  for (const core::HistoryRow& row : rows) {
    if (core::DayCount(row.Date) > core::DayCount(today) - LIST_DAYS) month.push_back(row);
  }
  return month;
}

// The run's reading and merge of text against those of every row, on the
// day of the text's last row (so that the days kept, listed and dropped all
// come up), or on a day of its own for a text without rows.
void CompareTheRunsMerge(std::string_view text, const core::HistoryTable& read,
                         const core::DoorTable& doors, int historyDays) {
  const core::Date today = read.Rows.empty() ? core::Date{2026, 12, 20} : read.Rows.back().Date;
  // This run's visits: some of the rows read, one more each, and one of
  // today, so that they add into kept days, listed days and new rows.
  std::vector<core::HistoryRow> runRows;
  for (std::size_t i = 0; i < read.Rows.size(); i += 3) {
    core::HistoryRow row = read.Rows[i];
    row.DoorPlace = 1 + static_cast<int>(i % 2);
    row.Visits = 1;
    runRows.push_back(row);
  }
  runRows.push_back({today, 1, "TRADE WARS 2002", "ANN", 1, 1, 5});

  core::HistoryTable whole = read;
  whole.Rows.insert(whole.Rows.end(), runRows.begin(), runRows.end());
  history::MergeHistoryRows(whole, doors, today, historyDays);

  platform::FakePlatform os;
  os.Clock = {today.Year, today.Month, today.Day, 6, 0, 0};
  os.AddFile("ZORVHIST.CSV", std::string(text));
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Doors = doors;
  state->Settings.HistoryDays = historyDays;
  history::StoredHistory stored;
  if (!history::LoadHistory(*state, stored, os)) __builtin_trap();
  state->History.Rows = runRows;
  history::MergeHistory(*state, stored, os, LIST_DAYS);
  // Held, or the unfinished file would be removed as it goes.
  std::unique_ptr<platform::ReplacementFile> file = history::WriteHistory(*state, stored, os);
  if (os.Content("ZORVHIST.CS$") != history::FormatHistory(whole)) __builtin_trap();
  if (MonthRows(state->History.Rows, today) != MonthRows(whole.Rows, today)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  core::HistoryTable table;
  history::HistoryLayout layout;
  std::optional<history::HistoryFault> layoutFault = history::ReadHistoryLayout(text, layout);
  if (std::optional<history::HistoryFault> fault = history::ParseHistory(text, table)) {
    // The line named is one the text has.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (fault->Line < 1 || static_cast<std::size_t>(fault->Line) > lines) __builtin_trap();
    if (!layoutFault || layoutFault->Line != fault->Line || layoutFault->What != fault->What) {
      __builtin_trap();
    }
    if (history::HistoryCountsNothing(text)) __builtin_trap();
    return 0;
  }
  if (layoutFault) __builtin_trap();
  bool everyCountZero = true;
  for (const core::HistoryRow& row : table.Rows) {
    everyCountZero &= row.Entries == 0 && row.Visits == 0 && row.Minutes == 0;
  }
  if (history::HistoryCountsNothing(text) != everyCountZero) __builtin_trap();
  core::HistoryTable quickly;
  history::ReadHistoryRowsFrom(text, layout.RowsStart, quickly);
  if (quickly != table) __builtin_trap();
  // As written means the rows' lines are the writer's, byte for byte, and
  // the rows in order of their keys, no key twice.
  if (layout.AsWritten) {
    if (history::FormatHistoryRows(table) != text.substr(layout.RowsStart)) __builtin_trap();
    TrapUnlessStrictlyOrdered(table);
  }
  WrittenAndReadBack(table);

  auto doors = std::make_unique<core::DoorTable>();
  (*doors)[1].Name = "TRADE WARS 2002";
  (*doors)[1].LogKey = "TW2002";
  (*doors)[2].Name = "NONE";
  (*doors)[2].LogKey = "GAMES";
  CompareTheRunsMerge(text, table, *doors, static_cast<int>(size % 3660 + 1));
  std::size_t before = table.Rows.size();
  history::MergeHistoryRows(table, *doors, {2026, 12, 20}, size % 3660 + 1);
  if (table.Rows.size() > before) __builtin_trap();
  TrapUnlessStrictlyOrdered(table);
  WrittenAndReadBack(table);
  return 0;
}
