// Two rows in order at a time, the file's and the run's, the file's first
// where both share a key, as the whole merge's stable sort leaves them; the
// rows of one key gather into one before the line is written.
#include "history/merged_rows.h"

#include <algorithm>
#include <compare>
#include <tuple>

#include "core/calendar.h"
#include "history/history_csv.h"
#include "history/history_record.h"

namespace zorvand::history {
namespace {

constexpr std::size_t WRITE_PIECE = 64 * 1024;

struct KeyView {
  core::Date Date;
  int DoorPlace = 0;
  std::string_view CallerName;
};

KeyView KeyOf(const RowLine& row) { return {row.Date, row.DoorPlace, row.CallerName}; }
KeyView KeyOf(const core::HistoryRow& row) { return {row.Date, row.DoorPlace, row.CallerName}; }

std::strong_ordering Compare(const KeyView& a, const KeyView& b) {
  return std::tie(a.Date, a.DoorPlace, a.CallerName) <=>
         std::tie(b.Date, b.DoorPlace, b.CallerName);
}

// The rows of one key, as they gather. A row of the run's is used where it
// stands until another adds into it, as a first run writes millions.
class Group {
 public:
  void Start(const RowLine& row) {
    run_ = nullptr;
    row_.Date = row.Date;
    row_.DoorPlace = row.DoorPlace;
    row_.DoorName.assign(row.DoorName);
    row_.CallerName.assign(row.CallerName);
    row_.Entries = row.Entries;
    row_.Visits = row.Visits;
    row_.Minutes = row.Minutes;
    line_.assign(row.Text);
    keepLine_ = row.AsWritten;
    open_ = true;
  }

  void Start(const core::HistoryRow& row) {
    run_ = &row;
    keepLine_ = false;
    open_ = true;
  }

  template <typename Row>
  void Add(const Row& row) {
    if (run_) {
      row_ = *run_;
      run_ = nullptr;
    }
    row_.Entries = core::HistorySum(row_.Entries, row.Entries);
    row_.Visits = core::HistorySum(row_.Visits, row.Visits);
    row_.Minutes = core::HistorySum(row_.Minutes, row.Minutes);
    keepLine_ = false;
  }

  bool Holds(const KeyView& key) const { return open_ && Compare(KeyOf(Row()), key) == 0; }

  // Writes the row, unless its day is dropped, under the name its place
  // takes; a line that nothing changed as it stood.
  void Close(const MergeSettings& settings, HistoryOutput& out, ListSums& lists) {
    if (!open_) return;
    open_ = false;
    if (Row().Date != dayOf_) {
      dayOf_ = Row().Date;
      day_ = core::DayCount(dayOf_);
    }
    if (day_ < settings.FirstKept) return;
    if (const std::optional<std::string>& name = settings.Names[Row().DoorPlace]) {
      if (Row().DoorName != *name) {
        if (run_) row_ = *run_;
        run_ = nullptr;
        row_.DoorName = *name;
        keepLine_ = false;
      }
    }
    const core::HistoryRow& row = Row();
    if (!keepLine_) {
      line_.clear();
      csv_parts::AppendRowLine(line_, row);
    }
    out.Write(line_);
    if (day_ >= settings.ListsFrom) {
      lists.Add(row.Date, day_, row.DoorPlace, row.DoorName, row.CallerName,
                {row.Entries, row.Visits, row.Minutes});
    }
  }

 private:
  const core::HistoryRow& Row() const { return run_ ? *run_ : row_; }

  bool open_ = false;
  const core::HistoryRow* run_ = nullptr;  // the run's row, not yet added into
  core::HistoryRow row_;
  std::string line_;
  bool keepLine_ = false;
  core::Date dayOf_;
  std::int64_t day_ = 0;
};

// The key of the last row of the file, to see that the next is not before.
class LastKey {
 public:
  std::optional<std::strong_ordering> Against(const KeyView& key) const {
    if (!seen_) return std::nullopt;
    return Compare(key, KeyView{date_, place_, caller_});
  }
  void Take(const KeyView& key) {
    seen_ = true;
    date_ = key.Date;
    place_ = key.DoorPlace;
    caller_.assign(key.CallerName);
  }

 private:
  bool seen_ = false;
  core::Date date_;
  int place_ = 0;
  std::string caller_;
};

}  // namespace

MergeSettings SettingsOf(const core::DoorTable& doors, std::int64_t firstKept,
                         std::int64_t listsFrom) {
  MergeSettings settings;
  settings.FirstKept = firstKept;
  settings.ListsFrom = listsFrom;
  // By each door's place, as the ranking moves the slots about.
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    const core::DoorSlot& door = doors[slot];
    if (door.LogKey.Empty() || door.Place < 1 || door.Place > core::MAX_DOORS) continue;
    settings.Names[door.Place] = std::string(core::HistoryName(door.Name.View()).View());
  }
  return settings;
}

void HistoryOutput::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= WRITE_PIECE) Flush();
}

void HistoryOutput::Flush() {
  if (pending_.empty()) return;
  file_.Write(pending_);
  last_.append(pending_);
  if (last_.size() > 2 * HISTORY_CHECKED_MAX) last_.erase(0, last_.size() - HISTORY_CHECKED_MAX);
  pending_.clear();
}

std::string HistoryOutput::LastBytes() const {
  std::string last = last_ + pending_;
  if (last.size() > HISTORY_CHECKED_MAX) last.erase(0, last.size() - HISTORY_CHECKED_MAX);
  return last;
}

Merged MergeRows(RowSource& fileRows, std::span<const core::HistoryRow> runRows,
                 const MergeSettings& settings, HistoryOutput& out, ListSums& lists) {
  Group group;
  LastKey last;
  RowLine row;
  bool haveRow = fileRows.Next(row);
  std::size_t next = 0;
  while (haveRow || next < runRows.size()) {
    bool fromFile =
        haveRow && (next == runRows.size() || Compare(KeyOf(row), KeyOf(runRows[next])) <= 0);
    if (!fromFile) {
      const core::HistoryRow& runRow = runRows[next++];
      if (group.Holds(KeyOf(runRow))) {
        group.Add(runRow);
      } else {
        group.Close(settings, out, lists);
        group.Start(runRow);
      }
      continue;
    }
    KeyView key = KeyOf(row);
    std::optional<std::strong_ordering> order = last.Against(key);
    if (order && (*order < 0 || (settings.AsTheRunWrote && *order == 0))) return Merged::OutOfOrder;
    if (settings.AsTheRunWrote && !row.AsWritten) return Merged::OutOfOrder;
    last.Take(key);
    if (group.Holds(key)) {
      group.Add(row);
    } else {
      group.Close(settings, out, lists);
      group.Start(row);
    }
    haveRow = fileRows.Next(row);
  }
  group.Close(settings, out, lists);
  return Merged::Done;
}

void SortRunRows(std::vector<core::HistoryRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const core::HistoryRow& a, const core::HistoryRow& b) {
                     return std::tie(a.Date, a.DoorPlace, a.CallerName) <
                            std::tie(b.Date, b.DoorPlace, b.CallerName);
                   });
}

}  // namespace zorvand::history
