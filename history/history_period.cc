// Period arithmetic in the calendar's day count.
#include "history/history_period.h"

namespace zorvand::history {

HistoryPeriod PeriodEndingOn(const core::Date& lastDay, int days) {
  return HistoryPeriod{core::DateOfDayCount(core::DayCount(lastDay) - (days - 1)), lastDay};
}

}  // namespace zorvand::history
