// Period arithmetic on the Gregorian calendar of the standard library.
#include "history/history_period.h"

#include <chrono>

namespace zorvand::history {

HistoryPeriod PeriodEndingOn(const core::HistoryDate& lastDay, int days) {
  using namespace std::chrono;
  sys_days last{year{lastDay.Year} / month{static_cast<unsigned>(lastDay.Month)} /
                day{static_cast<unsigned>(lastDay.Day)}};
  year_month_day first{last - std::chrono::days{days - 1}};
  return HistoryPeriod{core::HistoryDate{static_cast<int>(first.year()),
                                         static_cast<int>(static_cast<unsigned>(first.month())),
                                         static_cast<int>(static_cast<unsigned>(first.day()))},
                       lastDay};
}

}  // namespace zorvand::history
