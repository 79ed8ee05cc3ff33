// Sums of the history rows of a period by door and by caller, then a stable
// ranking over the sums.
#include "store/period_ranking.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/text_utils.h"

namespace zorvand::store {
namespace {

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b
             ? std::numeric_limits<std::uint64_t>::max()
             : a + b;
}

void AddRow(PeriodFigures& figures, const core::HistoryRow& row) {
  figures.Entries = SaturatingSum(figures.Entries, row.Entries);
  figures.Visits = SaturatingSum(figures.Visits, row.Visits);
  figures.Minutes = SaturatingSum(figures.Minutes, row.Minutes);
}

// A row under the name "NONE" counts no more than a NONE door does in the
// statistics. The run writes no such row, but a history file edited by
// hand may hold one.
bool Counts(const core::HistoryRow& row, const HistoryPeriod& period) {
  return period.Holds(row.Date) && core::UpperTrim(row.DoorName) != "NONE";
}

}  // namespace

std::vector<PeriodDoor> DoorsByEntries(const core::HistoryTable& history,
                                       const HistoryPeriod& period) {
  // By place, so the list starts in option file order before it is ranked.
  std::map<int, PeriodDoor> doors;
  std::map<int, core::HistoryDate> nameDates;
  for (const core::HistoryRow& row : history.Rows) {
    if (!Counts(row, period)) continue;
    PeriodDoor& door = doors[row.DoorPlace];
    door.DoorPlace = row.DoorPlace;
    core::HistoryDate& nameDate = nameDates[row.DoorPlace];
    if (door.Name.empty() || nameDate <= row.Date) {
      door.Name = row.DoorName;
      nameDate = row.Date;
    }
    AddRow(door.Figures, row);
  }
  std::vector<PeriodDoor> ranked;
  for (auto& [place, door] : doors) {
    if (door.Figures.Visits > 0) ranked.push_back(std::move(door));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const PeriodDoor& a, const PeriodDoor& b) {
    return a.Figures.Entries > b.Figures.Entries;
  });
  return ranked;
}

std::vector<PeriodCaller> CallersByMinutes(const core::HistoryTable& history,
                                           const HistoryPeriod& period) {
  // By the name as compared, so the list starts in name order.
  std::map<std::string, PeriodCaller> callers;
  for (const core::HistoryRow& row : history.Rows) {
    if (!Counts(row, period)) continue;
    PeriodCaller& caller = callers[std::string(core::UpperTrim(row.CallerName).View())];
    if (caller.Name.empty()) caller.Name = row.CallerName;
    AddRow(caller.Figures, row);
  }
  std::vector<PeriodCaller> ranked;
  for (auto& [key, caller] : callers) {
    if (caller.Figures.Visits > 0) ranked.push_back(std::move(caller));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const PeriodCaller& a, const PeriodCaller& b) {
    return a.Figures.Minutes > b.Figures.Minutes;
  });
  return ranked;
}

}  // namespace zorvand::store
