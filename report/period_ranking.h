// The history lists of a period: the doors ranked by their entries and the
// callers ranked by their time in doors, each with what the period brought
// it. The report (report.h) holds them for the bulletins of the week, the
// month and the time in doors and for the export.
//
// Only the history rows dated inside the period count, and none under the
// door name "NONE". A door or caller is in a list once it has a visit in
// the period. Ties keep a stable order: the doors by their place in the
// option file, the callers by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/history_table.h"
#include "history/history_period.h"
#include "history/period_sums.h"

namespace zorvand::report {

// What a door or a caller gathered over a period. Each sum stops at
// core::MAX_HISTORY_COUNT, as the history's own sums do; a door's Callers
// are the different callers with a visit to it in the period.
using PeriodFigures = history::PeriodFigures;

struct PeriodDoor {
  int DoorPlace = 0;
  std::string Name;  // as the history rows hold it (code page 437)
  PeriodFigures Figures;
};

struct PeriodCaller {
  std::string Name;  // as the history rows hold it (code page 437)
  PeriodFigures Figures;
};

// A period's two lists.
struct PeriodRanking {
  // The doors with a visit in the period, most entries first. The name is
  // that of the door's latest row; its callers are counted as the callers'
  // list tells callers apart.
  std::vector<PeriodDoor> Doors;
  // The callers with a visit in the period, most minutes first. Rows are
  // the same caller when their names match in any letter case, spaces
  // before and after ignored; the name kept is that of the caller's first
  // row.
  std::vector<PeriodCaller> Callers;
};

// Both lists of a period, from what its rows gathered as the history went
// by (history/period_sums.h).
PeriodRanking RankPeriod(const history::PeriodSums& sums);

// Both lists of period, summed in one pass over the history's rows.
PeriodRanking RankPeriod(const core::HistoryTable& history, const history::HistoryPeriod& period);

}  // namespace zorvand::report
