// A stable ranking over the sums of a period's rows by door and by caller.
#include "report/period_ranking.h"

#include <algorithm>

namespace zorvand::report {

PeriodRanking RankPeriod(const history::PeriodSums& sums) {
  // The doors by place, so the list starts in option file order before it
  // is ranked, and the callers by the name as compared, so that list starts
  // in name order.
  PeriodRanking ranking;
  for (const history::DoorSum& door : sums.Doors()) {
    if (door.Figures.Visits > 0) ranking.Doors.push_back({door.DoorPlace, door.Name, door.Figures});
  }
  for (const history::CallerSum& caller : sums.Callers()) {
    if (caller.Figures.Visits > 0) ranking.Callers.push_back({caller.Name, caller.Figures});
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

PeriodRanking RankPeriod(const core::HistoryTable& history, const history::HistoryPeriod& period) {
  history::ListSums sums(std::span<const history::HistoryPeriod>(&period, 1));
  for (const core::HistoryRow& row : history.Rows) sums.Add(row);
  return RankPeriod(sums.Periods()[0]);
}

}  // namespace zorvand::report
