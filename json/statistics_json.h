// The statistics as one JSON document, for the sysop's scripts and web
// pages: the BBS, the time of the last run, and every door and caller with
// the figures the bulletins show. The schema is in the manual page; the
// names of its members are part of it and must not change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::json {

// The version of the document's schema, raised when a member changes its
// meaning or goes; new members do not raise it.
inline constexpr int SCHEMA_VERSION = 1;

// "YYYY-MM-DD" of a YYMMDD date text (core::ReadDateText: the year by the
// two-digit-year rule), or nothing when it is not six digits of a real date.
std::optional<std::string> IsoDate(std::string_view dateText);

// "HH:MM:SS" of a HHMMSS time text, or nothing when it is not six digits of
// a time of day.
std::optional<std::string> IsoTime(std::string_view timeText);

// The day the averages and the periods run to: the day of the last run, as
// on the bulletins it wrote, or today when no run has been made since the
// initialisation.
core::Date AveragesDay(const core::RunState& state, const platform::LocalTime& now);

// The document for the ranked tables, the BBS names and the last run in
// state, in code page 437 (json_writer.h): doors as ListedDoors and callers
// as ListedUsers give them, every door and every listed caller and not only
// the first DOORS or USERS, with their names, counts, dates and averages as
// the bulletins show them. With the history on, also the week and the month
// that end with averagesDay, ranked as the history bulletins rank them.
std::string StatisticsDocument(const core::RunState& state, const core::Date& averagesDay);

}  // namespace zorvand::json
