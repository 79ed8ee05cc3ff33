// The lists of the report: the ranked tables read into rows, and the
// history's periods ranked, each once.
#include "report/report.h"

#include <algorithm>
#include <string>

#include "core/text_utils.h"
#include "report/average_text.h"
#include "report/figure_texts.h"
#include "report/listed_callers.h"
#include "report/printed_name.h"
#include "report/ranking.h"

namespace zorvand::report {
namespace {

// A name as every output shows it.
std::string ShownName(std::string_view name) {
  return std::string(PrintedName(core::ProperCase(name).View()).View());
}

// A since-date the statistics do not hold yet (a door added to the option
// file after the last run, read by the export; a caller new in this run,
// whose date the user file gets as it is written) averages over one day,
// as the bulletins of the run that dates it show it.
std::string AverageOf(std::int16_t uses, const core::DateText& since, const core::Date& day) {
  std::uint16_t days = since.Empty() ? 1 : AverageDaySpan(since.View(), day);
  return std::string(AverageText(uses, days).View());
}

ReportRow SinceCountingRow(int rank, int place, const core::Name40& name, std::int16_t uses,
                           const core::DateText& since, const core::Date& day) {
  ReportRow row;
  row.Rank = rank;
  row.Place = place;
  row.Name = ShownName(name.View());
  row.Uses = uses;
  row.Since = since;
  row.AveragePerDay = AverageOf(uses, since, day);
  return row;
}

// The first `limit` rows, none when limit is 0 or less: how DOORS and USERS
// cut a list.
std::size_t Cut(std::size_t rows, int limit) {
  return std::min(rows, static_cast<std::size_t>(std::max(limit, 0)));
}

// DOORS n shows n doors, and without it every door is shown.
int DoorsShown(const core::RunSettings& settings) {
  return settings.DoorsShown > 0 ? settings.DoorsShown : core::MAX_DOORS;
}

// From slot 1 of the ranked DoorTable to the first slot without a name,
// each ranked by its slot number; a door named "NONE" is not listed, and
// its rank is skipped.
RankedList DoorsSinceCounting(const core::RunState& state, const core::Date& day) {
  RankedList list{{Span::SinceCounting, Ranked::Doors}, {}, 0};
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    const core::DoorSlot& door = state.Doors[slot];
    if (door.Name.Empty()) break;
    if (core::UpperTrim(door.Name.View()) == "NONE") continue;
    list.Rows.push_back(SinceCountingRow(slot, door.Place, door.Name, door.Uses, door.Since, day));
  }
  list.Shown = Cut(list.Rows.size(), DoorsShown(state.Settings));
  return list;
}

// From slot 2 of the ranked UserTable (slot 1 is the placeholder of the
// user statistics file) to the first free slot, ranked 1, 2, 3 by a
// counter. A caller who is not listed (IsListedCaller) is left out and the
// next caller takes the place.
RankedList CallersSinceCounting(const core::RunState& state, const core::Date& day) {
  RankedList list{{Span::SinceCounting, Ranked::Callers}, {}, 0};
  for (int slot = 2; slot <= core::MAX_USERS; ++slot) {
    const core::UserSlot& user = state.Users[slot];
    if (user.Name.Empty()) break;
    if (!IsListedCaller(state, user.Name.View())) continue;
    int rank = static_cast<int>(list.Rows.size()) + 1;
    list.Rows.push_back(SinceCountingRow(rank, 0, user.Name, user.Uses, user.Since, day));
  }
  list.Shown = Cut(list.Rows.size(), state.Settings.UsersShown);
  return list;
}

ReportRow PeriodRow(int rank, int place, std::string_view name, const PeriodFigures& figures) {
  ReportRow row;
  row.Rank = rank;
  row.Place = place;
  row.Name = ShownName(name);
  row.Period = figures;
  return row;
}

// The doors of the period ranked 1, 2, 3; the callers as the users list
// takes them, the ones not listed left out.
PeriodLists ListsOfPeriod(const core::RunState& state, const PeriodSpan& span,
                          const core::Date& day, const history::PeriodSums* sums) {
  const history::HistoryPeriod period = history::PeriodEndingOn(day, span.Days);
  PeriodLists lists{span,
                    period.First,
                    period.Last,
                    {{span.Of, Ranked::Doors}, {}, 0},
                    {{span.Of, Ranked::Callers}, {}, 0}};
  PeriodRanking ranking = sums ? RankPeriod(*sums) : RankPeriod(state.History, period);
  for (const PeriodDoor& door : ranking.Doors) {
    int rank = static_cast<int>(lists.Doors.Rows.size()) + 1;
    lists.Doors.Rows.push_back(PeriodRow(rank, door.DoorPlace, door.Name, door.Figures));
  }
  for (const PeriodCaller& caller : ranking.Callers) {
    if (!IsListedCaller(state, caller.Name)) continue;
    int rank = static_cast<int>(lists.Callers.Rows.size()) + 1;
    lists.Callers.Rows.push_back(PeriodRow(rank, 0, caller.Name, caller.Figures));
  }
  lists.Doors.Shown = Cut(lists.Doors.Rows.size(), DoorsShown(state.Settings));
  lists.Callers.Shown = Cut(lists.Callers.Rows.size(), state.Settings.UsersShown);
  return lists;
}

}  // namespace

std::string FigureText(const ReportRow& row, Figure figure) {
  switch (figure) {
    case Figure::Rank:
      return std::to_string(row.Rank);
    case Figure::Name:
      return row.Name;
    case Figure::Uses:
      return std::to_string(row.Uses);
    case Figure::AveragePerDay:
      return row.AveragePerDay;
    case Figure::Entries:
      return std::to_string(row.Period.Entries);
    case Figure::Visits:
      return std::to_string(row.Period.Visits);
    case Figure::Minutes:
      return std::to_string(row.Period.Minutes);
    case Figure::Time:
      return std::string(HoursAndMinutesText(row.Period.Minutes).View());
    case Figure::MinutesPerVisit:
      return std::string(MinutesPerVisitText(row.Period.Minutes, row.Period.Visits).View());
    case Figure::Callers:
      return std::to_string(row.Period.Callers);
  }
  return {};
}

const RankedList* Report::List(ListId id) const {
  if (id.Of == Span::SinceCounting) return id.What == Ranked::Doors ? &Doors : &Callers;
  for (const PeriodLists& lists : Periods) {
    if (lists.Period.Of == id.Of) return id.What == Ranked::Doors ? &lists.Doors : &lists.Callers;
  }
  return nullptr;
}

Report MakeReport(core::RunState& state, platform::Console& console,
                  const platform::LocalTime& updated, const core::Date& day,
                  const history::ListSums* history) {
  RankDoors(state, console);
  RankUsers(state, console);
  return ReportOf(state, updated, day, history);
}

history::ListSums HistoryPeriods(const core::Date& day) {
  std::vector<history::HistoryPeriod> periods;
  for (const PeriodSpan& span : PERIODS) periods.push_back(history::PeriodEndingOn(day, span.Days));
  return history::ListSums(periods);
}

Report ReportOf(const core::RunState& state, const platform::LocalTime& updated,
                const core::Date& day, const history::ListSums* history) {
  Report report;
  report.Version = std::string(state.ProgramVersion.View());
  report.SystemName = std::string(PrintedName(state.Bbs.BbsSystemName.View()).View());
  report.SysopName = std::string(PrintedName(state.Bbs.BbsSysopName.View()).View());
  report.Updated = updated;
  report.LastRunDate = state.LastRunDate;
  report.LastRunTime = state.LastRunTime;
  report.StatisticsSince = state.StartDate;
  report.Day = day;
  report.Doors = DoorsSinceCounting(state, day);
  report.Callers = CallersSinceCounting(state, day);
  if (state.Settings.HistoryOn) {
    for (std::size_t at = 0; at < std::size(PERIODS); ++at) {
      const history::PeriodSums* sums = history ? &history->Periods()[at] : nullptr;
      report.Periods.push_back(ListsOfPeriod(state, PERIODS[at], day, sums));
    }
  }
  return report;
}

core::Date ExportDay(const core::RunState& state, const platform::LocalTime& now) {
  std::optional<core::Date> lastRun = core::ReadDateText(state.LastRunDate.View());
  return lastRun ? *lastRun : core::DateOf(now);
}

}  // namespace zorvand::report
