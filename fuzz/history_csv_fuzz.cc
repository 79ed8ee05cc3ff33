// Any ZORVHIST.CSV: read or refused with a line inside the text; what was
// read is written, and the written text reads back into the same rows and
// writes the same bytes. The run's reading, a window at a time (the window
// as small as the input's first byte says), refuses the same texts with the
// same fault and reads the same rows. The run's new file is the merge of
// every row: written whole from the text as it stands (in order or sorted
// in pieces through the scratch file), and, for the text as the run writes
// it, recorded and then cut where the first day the run adds to starts and
// appended to, the days older than HISTORYDAYS kept as they stand. A text
// counts nothing, as /I judges it, exactly when it reads with every count of
// every row 0.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/calendar.h"
#include "core/run_state.h"
#include "history/history_csv.h"
#include "history/history_file.h"
#include "history/history_merge.h"
#include "history/history_period.h"
#include "history/history_reader.h"
#include "history/history_record.h"
#include "history/history_sort.h"
#include "history/history_tail.h"
#include "history/kept_rows.h"
#include "history/period_sums.h"
#include "platform/fake_platform.h"
#include "platform/memory_file.h"

namespace {

using namespace zorvand;

const std::string HEADER = std::string(history::HISTORY_HEADER) + "\n";
constexpr int LIST_DAYS = 30;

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

core::HistoryRow RowOf(const history::RowLine& line) {
  return {line.Date,
          line.DoorPlace,
          std::string(line.DoorName),
          std::string(line.CallerName),
          line.Entries,
          line.Visits,
          line.Minutes};
}

// The reader a window at a time against ParseHistory.
void CompareTheReader(std::string_view text, std::size_t window, const core::HistoryTable& whole,
                      const std::optional<history::HistoryFault>& fault) {
  platform::MemoryFile file(text);
  history::HistoryReader reader(file, 0, 1, /*fromHeader=*/true, window);
  core::HistoryTable read;
  history::RowLine line;
  while (reader.Next(line)) {
    if (text.substr(line.Start, line.Text.size()) != line.Text) __builtin_trap();
    std::string written;
    core::HistoryRow row = RowOf(line);
    history::csv_parts::AppendRowLine(written, row);
    if (line.AsWritten != (written == line.Text)) __builtin_trap();
    read.Rows.push_back(std::move(row));
  }
  if (fault.has_value() != reader.Fault().has_value()) __builtin_trap();
  if (fault && (fault->Line != reader.Fault()->Line || fault->What != reader.Fault()->What)) {
    __builtin_trap();
  }
  if (!fault && read != whole) __builtin_trap();
}

// The rows sorted in pieces of a few rows each, through the scratch file,
// against a stable sort of every row that adds up each key's rows.
void CompareTheSort(std::string_view text, const core::HistoryTable& whole) {
  platform::FakePlatform os;
  platform::MemoryFile file(text);
  core::HistoryTable expected = whole;
  history::MergeHistoryRows(expected, core::DoorTable{}, {9999, 12, 31}, 4000000);
  history::SortedFileRows sorted(os, file, std::numeric_limits<std::int64_t>::min(),
                                 3 * sizeof(core::HistoryRow));
  if (sorted.Sort()) __builtin_trap();
  // Rows of one key in several pieces come one after another, the earlier
  // piece's first; the merge adds them up as it writes.
  core::HistoryTable read;
  history::RowLine line;
  while (sorted.Rows().Next(line)) {
    core::HistoryRow row = RowOf(line);
    if (!read.Rows.empty()) {
      core::HistoryRow& last = read.Rows.back();
      auto key = [](const core::HistoryRow& r) {
        return std::tie(r.Date, r.DoorPlace, r.CallerName);
      };
      if (key(row) < key(last)) __builtin_trap();
      if (key(row) == key(last)) {
        last.Entries = core::HistorySum(last.Entries, row.Entries);
        last.Visits = core::HistorySum(last.Visits, row.Visits);
        last.Minutes = core::HistorySum(last.Minutes, row.Minutes);
        continue;
      }
    }
    read.Rows.push_back(std::move(row));
  }
  if (read != expected) __builtin_trap();
}

// The periods of the lists: the week and the month that end with last.
history::ListSums Periods(const core::Date& last) {
  const history::HistoryPeriod periods[] = {history::PeriodEndingOn(last, history::WEEK_DAYS),
                                            history::PeriodEndingOn(last, LIST_DAYS)};
  return history::ListSums(periods);
}

// Whether two sums of the lists hold the same doors and callers.
bool SameSums(const history::ListSums& a, const history::ListSums& b) {
  if (a.Periods().size() != b.Periods().size()) return false;
  for (std::size_t i = 0; i < a.Periods().size(); ++i) {
    std::vector<history::DoorSum> x = a.Periods()[i].Doors();
    std::vector<history::DoorSum> y = b.Periods()[i].Doors();
    if (x.size() != y.size()) return false;
    for (std::size_t d = 0; d < x.size(); ++d) {
      if (x[d].DoorPlace != y[d].DoorPlace || x[d].Name != y[d].Name ||
          x[d].Figures.Entries != y[d].Figures.Entries ||
          x[d].Figures.Visits != y[d].Figures.Visits ||
          x[d].Figures.Minutes != y[d].Figures.Minutes ||
          x[d].Figures.Callers != y[d].Figures.Callers) {
        return false;
      }
    }
    std::vector<history::CallerSum> p = a.Periods()[i].Callers();
    std::vector<history::CallerSum> q = b.Periods()[i].Callers();
    if (p.size() != q.size()) return false;
    for (std::size_t c = 0; c < p.size(); ++c) {
      if (p[c].Name != q[c].Name || p[c].Figures.Entries != q[c].Figures.Entries ||
          p[c].Figures.Visits != q[c].Figures.Visits ||
          p[c].Figures.Minutes != q[c].Figures.Minutes) {
        return false;
      }
    }
  }
  return true;
}

// The rows of a text read for the lists in pieces on threads, split at
// every few lines, against the same read in turn: both refuse it, or both
// read it with the same sums. A text as the run writes it, in order, reads.
void CompareThePieces(std::string_view text, unsigned helpers, std::uint64_t minPiece,
                      bool asWritten) {
  if (!text.starts_with(HEADER)) return;
  history::HeldTail held;
  held.StartAt(text.size(), std::string(text));
  const core::Date last{2026, 12, 20};
  const std::int64_t listsFrom = core::DayCount(last) - LIST_DAYS;
  history::ListSums inTurn = Periods(last);
  history::ListSums inPieces = Periods(last);
  const bool read = history::SumKeptRows(held, HEADER.size(), text.size(), listsFrom, inTurn, 0);
  if (read != history::SumKeptRows(held, HEADER.size(), text.size(), listsFrom, inPieces, helpers,
                                   minPiece)) {
    __builtin_trap();
  }
  if (asWritten && !read) __builtin_trap();
  if (read && !SameSums(inTurn, inPieces)) __builtin_trap();
}

struct RunOutcome {
  std::string File;
  history::ListSums Lists;
  bool Cut = false;
  bool Whole = false;
};

// A run of the day `today` over text, with these visits: its new file as
// the commit leaves it, and the rows it leaves for the lists.
RunOutcome RunOver(std::string_view text, bool recorded, const core::RunState& base,
                   const std::vector<core::HistoryRow>& runRows, const core::Date& today) {
  platform::FakePlatform os;
  os.Clock = {today.Year, today.Month, today.Day, 6, 0, 0};
  os.AddFile(history::HISTORY_FILE, std::string(text));
  auto state = std::make_unique<core::RunState>(base);
  std::optional<core::HistoryPlace> record;
  if (recorded) {
    std::unique_ptr<platform::InputFile> file =
        os.Open(history::HISTORY_FILE, platform::Access::Read);
    std::string_view last = text.substr(text.size() - std::min<std::size_t>(text.size(), 65536));
    record = history::RecordOf(history::HISTORY_FILE, *file->Status(), last,
                               history::DoorNamesChecksum(state->Doors), "");
  }
  history::StoredHistory stored;
  if (!history::LoadHistory(*state, stored, os, record)) __builtin_trap();
  if (stored.Record.has_value() != recorded) __builtin_trap();
  state->History.Rows = runRows;
  history::HistoryUpdate update;
  RunOutcome outcome;
  outcome.Lists = Periods(today);
  if (!history::StageHistory(*state, stored, os, outcome.Lists, update)) __builtin_trap();
  std::string staged = os.Content("ZORVHIST.CS$").value_or("");
  if (update.Whole) {
    outcome.File = staged;
    outcome.Whole = true;
  } else if (update.Append) {
    outcome.File = std::string(text.substr(0, update.Append->CutAt)) + staged;
    outcome.Cut = true;
  } else {
    outcome.File = std::string(text);
  }
  return outcome;
}

// The run against the merge of every row, for the days within HISTORYDAYS;
// a file cut where it stands keeps the lines of the older days.
void CompareTheRun(std::string_view text, const core::HistoryTable& read, bool recorded,
                   const core::DoorTable& doors, int historyDays) {
  const core::Date today = read.Rows.empty() ? core::Date{2026, 12, 20} : read.Rows.back().Date;
  const std::int64_t todayCount = core::DayCount(today);
  const std::int64_t firstKept = todayCount - historyDays + 1;
  // This run's visits: some of the rows read, one more each, and one of
  // today, so that they add into kept days, listed days and new rows.
  std::vector<core::HistoryRow> runRows;
  for (std::size_t i = 0; i < read.Rows.size(); i += 3) {
    core::HistoryRow row = read.Rows[i];
    row.DoorPlace = 1 + static_cast<int>(i % 2);
    row.Visits = 1;
    if (core::DayCount(row.Date) >= firstKept) runRows.push_back(row);
  }
  runRows.push_back({today, 1, "TRADE WARS 2002", "ANN", 1, 1, 5});

  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Doors = doors;
  state->Settings.HistoryDays = historyDays;
  RunOutcome run = RunOver(text, recorded, *state, runRows, today);

  core::HistoryTable whole = read;
  core::HistoryTable older;
  for (const core::HistoryRow& row : read.Rows) {
    if (core::DayCount(row.Date) < firstKept) older.Rows.push_back(row);
  }
  whole.Rows.insert(whole.Rows.end(), runRows.begin(), runRows.end());
  history::MergeHistoryRows(whole, doors, today, historyDays);
  std::string expected = history::FormatHistory(whole);
  if (run.Cut)
    expected = HEADER + history::FormatHistoryRows(older) + expected.substr(HEADER.size());
  if (!run.Cut && !run.Whole) expected = std::string(text);
  if (run.File != expected) __builtin_trap();
  history::ListSums listed = Periods(today);
  for (const core::HistoryRow& row : whole.Rows) {
    if (core::DayCount(row.Date) >= firstKept) listed.Add(row);
  }
  if (!SameSums(run.Lists, listed)) __builtin_trap();
  // Only a file as the run wrote it is cut.
  if (!recorded && !run.Whole) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  core::HistoryTable table;
  std::optional<history::HistoryFault> fault = history::ParseHistory(text, table);
  CompareTheReader(text, size > 0 ? 1 + data[0] % 64 : 1, table, fault);
  if (fault) {
    // The line named is one the text has.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (fault->Line < 1 || static_cast<std::size_t>(fault->Line) > lines) __builtin_trap();
    if (history::HistoryCountsNothing(text)) __builtin_trap();
    return 0;
  }
  bool everyCountZero = true;
  for (const core::HistoryRow& row : table.Rows) {
    everyCountZero &= row.Entries == 0 && row.Visits == 0 && row.Minutes == 0;
  }
  if (history::HistoryCountsNothing(text) != everyCountZero) __builtin_trap();
  WrittenAndReadBack(table);
  CompareTheSort(text, table);

  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Doors[1].Name = "TRADE WARS 2002";
  state->Doors[1].LogKey = "TW2002";
  state->Doors[2].Name = "NONE";
  state->Doors[2].LogKey = "GAMES";
  const int historyDays = static_cast<int>(size % 3660 + 1);
  CompareTheRun(text, table, /*recorded=*/false, state->Doors, historyDays);
  // The same rows as the run writes them, as the last run left them: with
  // this run's door names, in order, one row a key.
  core::HistoryTable asWritten = table;
  history::MergeHistoryRows(asWritten, state->Doors, {9999, 12, 31}, 4000000);
  TrapUnlessStrictlyOrdered(asWritten);
  std::string written = WrittenAndReadBack(asWritten);
  const unsigned helpers = size > 1 ? 1 + data[1] % 7 : 1;
  const std::uint64_t minPiece = size > 2 ? 1 + data[2] % 200 : 1;
  CompareThePieces(text, helpers, minPiece, /*asWritten=*/false);
  CompareThePieces(written, helpers, minPiece, /*asWritten=*/true);
  CompareTheRun(written, asWritten, /*recorded=*/true, state->Doors, historyDays);
  return 0;
}
