#include "history/history_file.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

#include "core/calendar.h"
#include "history/history_csv.h"
#include "history/history_merge.h"

namespace zorvand::history {
namespace {

// Into one buffer of the file's size, read straight into it: a history of
// a year is tens of megabytes, and growing the text as it comes would copy
// it again and again.
std::string ReadWholeFile(platform::InputFile& file) {
  constexpr std::size_t CHUNK = 256 * 1024;
  std::string text(static_cast<std::size_t>(file.SizeHint()) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (text.size() == used) text.resize(text.size() + std::max(text.size(), CHUNK));
    std::size_t got = file.Read({text.data() + used, text.size() - used});
    if (got == 0) break;
    used += got;
  }
  text.resize(used);
  return text;
}

// The lines of a door place may be kept as they stand when this run would
// not rename them: the run renames the rows of the places its option file
// gives a key (see MergeHistoryRows).
bool KeepsDoorNames(const HistoryLayout& layout, const core::DoorTable& doors) {
  for (int place = 1; place <= core::MAX_DOORS; ++place) {
    const PlaceNameField& field = layout.DoorNames[place];
    if (!field.Seen || doors[place].LogKey.Empty()) continue;
    std::string name = csv_parts::NameField(core::HistoryName(doors[place].Name.View()).View());
    if (field.Mixed || field.Field != name) return false;
  }
  return true;
}

// The earliest day from firstKept on that rows add to; the days before it
// are dropped whatever they hold.
std::int64_t EarliestKeptDay(const std::vector<core::HistoryRow>& rows, std::int64_t firstKept) {
  std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
  for (const core::HistoryRow& row : rows) {
    std::int64_t day = core::DayCount(row.Date);
    if (day >= firstKept) earliest = std::min(earliest, day);
  }
  return earliest;
}

}  // namespace

core::Outcome LoadHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os) {
  state.History.Rows.clear();
  stored = StoredHistory{};
  std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, HISTORY_FILE);
  if (file) stored.Text = ReadWholeFile(*file);
  file.reset();
  std::optional<HistoryFault> fault = ReadHistoryLayout(stored.Text, stored.Layout);
  if (!fault) return {};
  stored = StoredHistory{};
  const std::string line = std::to_string(fault->Line);
  return core::Refusal{
      "Error in " + std::string(HISTORY_FILE) + " line " + line + ": " + fault->What,
      "cannot read the history " + core::PlaceOn(os, HISTORY_FILE) + ": line " + line + ": " +
          fault->What};
}

core::Outcome LoadHistoryRows(core::RunState& state, platform::Platform& os) {
  StoredHistory stored;
  if (core::Outcome loaded = LoadHistory(state, stored, os); !loaded) return loaded;
  ReadHistoryRowsFrom(stored.Text, stored.Layout.RowsStart, state.History);
  return {};
}

void MergeHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                  int listDays) {
  platform::LocalTime clock = core::RunClockOf(state, os);
  const core::Date today = core::DateOf(clock);
  const int historyDays = state.Settings.HistoryDays;
  std::vector<core::HistoryRow> runRows = std::move(state.History.Rows);
  state.History.Rows = {};
  stored.KeptBegin = stored.KeptEnd = 0;
  stored.WrittenFrom = std::numeric_limits<std::int64_t>::min();
  std::size_t readFrom = stored.Layout.RowsStart;
  if (stored.Layout.AsWritten && KeepsDoorNames(stored.Layout, state.Doors)) {
    // The days kept as they stand: from the first the file keeps to the
    // first that this run adds to. The merge leaves the rows before that
    // day as the file has them, so only the lists need them as rows.
    const std::int64_t todayCount = core::DayCount(today);
    const std::int64_t firstKept = todayCount - historyDays + 1;
    const std::int64_t earliestAdded = EarliestKeptDay(runRows, firstKept);
    const std::int64_t firstAdded = std::max(firstKept, earliestAdded);
    const std::int64_t firstRead =
        std::max(firstKept, std::min(todayCount - (listDays - 1), earliestAdded));
    stored.KeptBegin = OffsetOfDay(stored.Layout, stored.Text.size(), firstKept);
    stored.KeptEnd = OffsetOfDay(stored.Layout, stored.Text.size(), firstAdded);
    stored.WrittenFrom = firstAdded;
    readFrom = OffsetOfDay(stored.Layout, stored.Text.size(), firstRead);
  }
  // The file's rows go before this run's, which stay where the scan put
  // them: a first run over a long log holds millions, to be moved no more
  // than once.
  core::HistoryTable fileRows;
  ReadHistoryRowsFrom(stored.Text, readFrom, fileRows);
  runRows.insert(runRows.begin(), std::make_move_iterator(fileRows.Rows.begin()),
                 std::make_move_iterator(fileRows.Rows.end()));
  fileRows.Rows = {};
  state.History.Rows = std::move(runRows);
  MergeHistoryRows(state.History, state.Doors, today, historyDays);
}

std::unique_ptr<platform::ReplacementFile> WriteHistory(const core::RunState& state,
                                                        const StoredHistory& stored,
                                                        platform::Platform& os) {
  auto file = std::make_unique<platform::ReplacementFile>(os, HISTORY_FILE);
  file->Write(std::string(HISTORY_HEADER) + "\n");
  std::string_view text = stored.Text;
  file->Write(text.substr(stored.KeptBegin, stored.KeptEnd - stored.KeptBegin));
  const std::vector<core::HistoryRow>& rows = state.History.Rows;
  auto written = std::partition_point(rows.begin(), rows.end(), [&](const core::HistoryRow& row) {
    return core::DayCount(row.Date) < stored.WrittenFrom;
  });
  file->Write(FormatHistoryRows(std::span<const core::HistoryRow>(written, rows.end())));
  file->Finish();
  return file;
}

}  // namespace zorvand::history
