#include "history/history_merge.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/calendar.h"

namespace zorvand::history {
namespace {

auto RowKey(const core::HistoryRow& row) {
  return std::tie(row.Date, row.DoorPlace, row.CallerName);
}

void AddInto(core::HistoryRow& sum, const core::HistoryRow& row) {
  sum.Entries = core::HistorySum(sum.Entries, row.Entries);
  sum.Visits = core::HistorySum(sum.Visits, row.Visits);
  sum.Minutes = core::HistorySum(sum.Minutes, row.Minutes);
}

// A door is defined by this run when its place has a key, as the scan
// credits only keyed places. A place renamed NONE takes that name too: the
// lists leave NONE rows out, so the door is off them at once, as it is off
// the statistics.
void RenameDoors(core::HistoryTable& table, const core::DoorTable& doors) {
  std::array<core::ShortText<core::HISTORY_NAME_MAX>, core::MAX_DOORS + 1> names;
  for (int place = 1; place <= core::MAX_DOORS; ++place) {
    names[place] = core::HistoryName(doors[place].Name.View());
  }
  for (core::HistoryRow& row : table.Rows) {
    if (doors[row.DoorPlace].LogKey.Empty()) continue;
    row.DoorName = names[row.DoorPlace].View();
  }
}

}  // namespace

void MergeHistoryRows(core::HistoryTable& table, const core::DoorTable& doors,
                      const core::Date& today, int historyDays) {
  std::vector<core::HistoryRow>& rows = table.Rows;
  // The rows read from the file come first and in order, as the file was
  // written, and this run's follow: only those are sorted, and then merged
  // with the others. Both steps keep rows that compare equal in the order
  // they had, so the result is that of sorting all the rows stably, at a
  // fraction of the cost for a history of many days.
  auto before = [](const core::HistoryRow& a, const core::HistoryRow& b) {
    return RowKey(a) < RowKey(b);
  };
  auto inOrderUntil = std::is_sorted_until(rows.begin(), rows.end(), before);
  std::stable_sort(inOrderUntil, rows.end(), before);
  std::inplace_merge(rows.begin(), inOrderUntil, rows.end(), before);
  std::size_t kept = 0;
  const std::int64_t todayCount = core::DayCount(today);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (todayCount - core::DayCount(rows[i].Date) >= historyDays) continue;
    if (kept > 0 && RowKey(rows[kept - 1]) == RowKey(rows[i])) {
      AddInto(rows[kept - 1], rows[i]);
      continue;
    }
    if (kept != i) rows[kept] = std::move(rows[i]);
    ++kept;
  }
  rows.resize(kept);
  RenameDoors(table, doors);
}

}  // namespace zorvand::history
