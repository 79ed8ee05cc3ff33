// Sums of the history rows of a period by door and by caller, then a stable
// ranking over the sums.
#include "report/period_ranking.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

#include "core/text_utils.h"

namespace zorvand::report {
namespace {

void AddRow(PeriodFigures& figures, const core::HistoryRow& row) {
  figures.Entries = core::HistorySum(figures.Entries, row.Entries);
  figures.Visits = core::HistorySum(figures.Visits, row.Visits);
  figures.Minutes = core::HistorySum(figures.Minutes, row.Minutes);
}

// A row under the name "NONE" counts no more than a NONE door does in the
// statistics. The run writes no such row, but a history file edited by
// hand may hold one. The rows of a door follow one another in a day, so the
// last name's answer is kept rather than the name raised on every row.
class PeriodRows {
 public:
  explicit PeriodRows(const history::HistoryPeriod& period) : period_(period) {}

  bool Counts(const core::HistoryRow& row) {
    if (!period_.Holds(row.Date)) return false;
    if (!lastName_ || *lastName_ != row.DoorName) {
      lastName_ = &row.DoorName;
      lastCounts_ = core::UpperTrim(row.DoorName) != "NONE";
    }
    return lastCounts_;
  }

 private:
  history::HistoryPeriod period_;
  const std::string* lastName_ = nullptr;
  bool lastCounts_ = false;
};

}  // namespace

PeriodRanking RankPeriod(const core::HistoryTable& history, const history::HistoryPeriod& period) {
  // The doors by place, so the list starts in option file order before it
  // is ranked, and the callers by the name as compared, so that list starts
  // in name order.
  std::map<int, PeriodDoor> doors;
  std::map<int, core::Date> nameDates;
  std::map<std::string, PeriodCaller> callers;
  // The caller of each name as the rows hold it, so that a name is raised
  // and looked up by its compared form once, not on each of its rows.
  std::unordered_map<std::string_view, PeriodCaller*> byRowName;
  PeriodRows inPeriod(period);
  for (const core::HistoryRow& row : history.Rows) {
    if (!inPeriod.Counts(row)) continue;
    PeriodDoor& door = doors[row.DoorPlace];
    door.DoorPlace = row.DoorPlace;
    core::Date& nameDate = nameDates[row.DoorPlace];
    if (door.Name.empty() || nameDate <= row.Date) {
      door.Name = row.DoorName;
      nameDate = row.Date;
    }
    AddRow(door.Figures, row);
    PeriodCaller*& caller = byRowName[row.CallerName];
    if (!caller) {
      caller = &callers[std::string(core::UpperTrim(row.CallerName).View())];
      if (caller->Name.empty()) caller->Name = row.CallerName;
    }
    AddRow(caller->Figures, row);
  }
  PeriodRanking ranking;
  for (auto& [place, door] : doors) {
    if (door.Figures.Visits > 0) ranking.Doors.push_back(std::move(door));
  }
  for (auto& [key, caller] : callers) {
    if (caller.Figures.Visits > 0) ranking.Callers.push_back(std::move(caller));
  }
  std::stable_sort(ranking.Doors.begin(), ranking.Doors.end(),
                   [](const PeriodDoor& a, const PeriodDoor& b) {
                     return a.Figures.Entries > b.Figures.Entries;
                   });
  std::stable_sort(ranking.Callers.begin(), ranking.Callers.end(),
                   [](const PeriodCaller& a, const PeriodCaller& b) {
                     return a.Figures.Minutes > b.Figures.Minutes;
                   });
  return ranking;
}

}  // namespace zorvand::report
