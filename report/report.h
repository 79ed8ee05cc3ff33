// The report of a run: every list that the bulletins, the web page and the
// export show, with every figure of every row, made once, where the run
// ranks its tables. The outputs only lay it out: none of them ranks, sums,
// selects or averages, so that a screen, the page and the export that show
// one list show the same rows and figures, and a new output or bulletin is
// a layout of lists the report already holds.
//
// The lists: the doors and the callers since counting began (the
// statistics files), and, with the history, the doors and the callers of
// each period of PERIODS (the history's days that end with the report's
// day). Each list holds every row it has, ranked; the bulletins show the
// first Shown of them (DOORS and USERS), the export all.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/run_state.h"
#include "history/history_period.h"
#include "history/period_sums.h"
#include "platform/platform.h"
#include "report/period_ranking.h"

namespace zorvand::report {

// What a list ranks.
enum class Ranked { Doors, Callers };

// What a list counts: the statistics since counting began, or one period
// of the history.
enum class Span { SinceCounting, Week, Month };

// The periods of the history's lists, in the order the export writes them.
// A new period is one more entry here (with its Span): the report then
// holds its lists, and the export writes them under its key.
struct PeriodSpan {
  Span Of;
  std::string_view Key;  // its member in the export
  int Days;              // the days that end with the report's day, that day counted
};
inline constexpr PeriodSpan PERIODS[] = {
    {Span::Week, "week", history::WEEK_DAYS},
    {Span::Month, "month", history::MONTH_DAYS},
};

// The days of the longest period: the days up to the run's that the
// history's merge keeps as rows for the lists.
constexpr int LongestPeriodDays() {
  int days = 0;
  for (const PeriodSpan& period : PERIODS) days = std::max(days, period.Days);
  return days;
}

// Names a list of the report.
struct ListId {
  Span Of = Span::SinceCounting;
  Ranked What = Ranked::Doors;
};

// Each figure that a row of a list shows. A list since counting began has
// the rank, the name, the uses and the average; a list of a period the
// rank, the name, the entries, visits and minutes, the time and the
// minutes per visit, and for a door its callers.
enum class Figure {
  Rank,
  Name,
  Uses,
  AveragePerDay,
  Entries,
  Visits,
  Minutes,
  Time,
  MinutesPerVisit,
  Callers  // a door's different callers over a period
};

// One row of a list, with every figure it shows.
struct ReportRow {
  // As the bulletins number it: a door since counting began by its slot in
  // the ranked table (a "NONE" door's rank is skipped), every other row 1,
  // 2, 3 in its list. Only the row ranked 1, the first or none, blinks on
  // the ANSI bulletins.
  int Rank = 0;
  int Place = 0;     // a door's place in the option file; 0 for a caller
  std::string Name;  // as the bulletins print it (PrintedName of its ProperCase), whole
  // Since counting began:
  std::int16_t Uses = 0;
  core::DateText Since;       // as the statistics hold it; empty when they hold none yet
  std::string AveragePerDay;  // uses per day up to the report's day, AverageText
  // Over a period:
  PeriodFigures Period;
};

// The text of one figure of a row, whole, as the bulletins write it before
// a column cuts or pads it: the rank and the counts in decimal, the time as
// HoursAndMinutesText, the minutes per visit as MinutesPerVisitText.
std::string FigureText(const ReportRow& row, Figure figure);

struct RankedList {
  ListId Id;
  std::vector<ReportRow> Rows;  // every row, ranked
  std::size_t Shown = 0;        // how many of the first rows the bulletins show

  std::span<const ReportRow> ShownRows() const {
    return std::span<const ReportRow>(Rows).first(Shown);
  }
};

struct PeriodLists {
  PeriodSpan Period;
  core::Date First;  // the earliest day that counts
  core::Date Last;   // the report's day
  RankedList Doors;
  RankedList Callers;
};

struct Report {
  std::string Version;     // the program's version, "2.02"
  std::string SystemName;  // the BBS's name as printed (PrintedName), as CONFIG.RA holds it
  std::string SysopName;   // its sysop's, as printed
  // The run's clock, which the bulletins give as their last update.
  platform::LocalTime Updated;
  // The last run and the start of the statistics, as the statistics
  // header holds them (empty after an initialisation).
  core::DateText LastRunDate;
  core::TimeText LastRunTime;
  core::DateText StatisticsSince;
  core::Date Day;  // the day the averages and the periods run to
  RankedList Doors;
  RankedList Callers;
  std::vector<PeriodLists> Periods;  // one per PERIODS entry with the history on, else none

  // The list with that id, or nullptr when the report holds none (a
  // period's list without the history).
  const RankedList* List(ListId id) const;
};

// Ranks the tables in place, as the statistics files are then written
// (report/ranking.h: the StatusLines "Sorting Doors (In Memory)" and
// "Sorting Users (In Memory)"), then makes the report of state.
Report MakeReport(core::RunState& state, platform::Console& console,
                  const platform::LocalTime& updated, const core::Date& day,
                  const history::ListSums* history = nullptr);

// The report of state, whose tables are ranked already: updated is the
// clock the bulletins give as their last update, day the day the averages
// and the periods run to. Reads the tables, the history (with HistoryOn),
// the BBS's names, the settings that select and cut the lists (DOORS,
// USERS, HIDE, the sysop's exclusion) and the statistics header. The
// history's lists rank what history summed (the sums of HistoryPeriods
// of day, as the history's file went by), or, without it, the rows of
// state.History.
Report ReportOf(const core::RunState& state, const platform::LocalTime& updated,
                const core::Date& day, const history::ListSums* history = nullptr);

// The periods of PERIODS that end with day, nothing summed yet, for the
// history to sum its rows into as it reads them.
history::ListSums HistoryPeriods(const core::Date& day);

// The day of the export's report: the day of the last run, as on the
// bulletins it wrote, or the clock's day when no run has been made since
// the initialisation.
core::Date ExportDay(const core::RunState& state, const platform::LocalTime& now);

}  // namespace zorvand::report
