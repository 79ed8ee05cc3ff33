// The date and time texts of the system, formed from the clock: a DateText
// is YYMMDD, a TimeText HHMMSS, each part zero-padded to two characters.
// Stamps (a DateText followed by a TimeText) are compared as plain text.
#pragma once

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::core {

// The two-digit year: characters 3 and 4 of the four-digit year, so 1991
// gives "91" and 2005 gives "05".
ShortText<2> YearPart(const platform::LocalTime& now);

DateText TodayDateText(const platform::LocalTime& now);
TimeText NowTimeText(const platform::LocalTime& now);

}  // namespace zorvand::core
