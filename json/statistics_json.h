// The statistics as one JSON document, for the sysop's scripts and web
// pages: the BBS, the time of the last run, and every door and caller with
// the figures the bulletins show. The schema is in the manual page; the
// names of its members are part of it and must not change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/report.h"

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

// The document of a report, in code page 437 (json_writer.h): the BBS's
// names, the last run, and every row of its lists, not only the first DOORS
// or USERS, with their names, counts, dates and averages as the bulletins
// show them; with the history on, also the lists of each period, under the
// period's key.
std::string StatisticsDocument(const report::Report& report);

}  // namespace zorvand::json
