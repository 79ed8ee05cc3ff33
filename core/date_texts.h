// The date and time texts of the system, formed from the clock: a DateText
// is YYMMDD, a TimeText HHMMSS, each part zero-padded to two characters.
// Stamps (a DateText followed by a TimeText) are compared as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::core {

// The two-digit year: characters 3 and 4 of the four-digit year, so 1991
// gives "91" and 2005 gives "05".
ShortText<2> YearPart(const platform::LocalTime& now);

DateText TodayDateText(const platform::LocalTime& now);
TimeText NowTimeText(const platform::LocalTime& now);

// The form of DATEFORMAT named by value ("YY/MM/DD", "DD/MM/YY", "MM/DD/YY"
// or "YYYY-MM-DD", as the option file holds it, upper-cased), or nothing.
std::optional<DateFormat> DateFormatNamed(std::string_view value);

// A day as the bulletins write it in that form: "26/12/20", "20/12/26",
// "12/20/26" or "2026-12-20" for 20 December 2026. The two-digit year is
// YearPart's; the four-digit year is zero-padded to four.
std::string DateInFormat(const Date& date, DateFormat format);

}  // namespace zorvand::core
