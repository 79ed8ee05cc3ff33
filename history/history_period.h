// The periods of the history lists: the last 7 or 30 days, ending with the
// run's day and counting it. A period is a plain pair of dates, so a screen
// and an export that show the same period agree on its days.
#pragma once

#include "core/calendar.h"

namespace zorvand::history {

inline constexpr int WEEK_DAYS = 7;
inline constexpr int MONTH_DAYS = 30;

struct HistoryPeriod {
  core::Date First;  // the earliest day that counts
  core::Date Last;   // the run's day

  // Whether day lies from First to Last, both counted.
  bool Holds(const core::Date& day) const { return First <= day && day <= Last; }
};

// The `days` days that end with lastDay, across month and year ends and
// 29 February as the Gregorian calendar has them. lastDay must be a real
// date and days at least 1.
HistoryPeriod PeriodEndingOn(const core::Date& lastDay, int days);

}  // namespace zorvand::history
