#include "log/visit_clock.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/calendar.h"

namespace zorvand::log {
namespace {

// Two characters as a number from 0 to 99, or -1; a space as tens is "0".
int TwoDigits(char tens, char units) {
  if (tens == ' ') tens = '0';
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

// A sum that stops at the history's largest count, as the history file's
// sums do.
void AddInto(std::uint64_t& sum, std::uint64_t more) { sum = core::HistorySum(sum, more); }

}  // namespace

std::optional<StampMoment> ReadStampMoment(const LineStamp& stamp) {
  int parts[6];
  for (int i = 0; i < 6; ++i) {
    // A day of " 5" reads as 5, but one such as "3X" makes the whole stamp unreadable.
    parts[i] = TwoDigits(stamp.Chars[2 * i], stamp.Chars[2 * i + 1]);
    if (parts[i] < 0) return std::nullopt;
  }
  StampMoment moment;
  moment.Date = {core::FullYearOfTwoDigits(parts[0]), parts[1], parts[2]};
  if (!core::IsRealDate(moment.Date) || parts[3] > 23 || parts[4] > 59 || parts[5] > 59) {
    return std::nullopt;
  }
  // Counting from whole days lets a visit cross midnight: 23:59:00 to 00:01:00 the next day is 120
  // seconds, or 2 minutes.
  moment.Seconds = core::DayCount(moment.Date) * 86400 + parts[3] * 3600 + parts[4] * 60 + parts[5];
  return moment;
}

std::int64_t VisitMinutes(const StampMoment& from, const StampMoment& to) {
  // An end at or before the start gives 0 rather than a negative number, which CloseVisits would
  // turn into a huge unsigned one. Part minutes are dropped, so 119 seconds count as 1.
  if (to.Seconds <= from.Seconds) return 0;
  return std::min((to.Seconds - from.Seconds) / 60, MAX_VISIT_MINUTES);
}

VisitClock::VisitClock(core::RunState& state, const core::Date& today)
    : state_(state),
      firstDayKept_(core::DayCount(today) - state.Settings.HistoryDays + 1),
      rows_(state.History.Rows) {
  open_.reserve(core::MAX_DOORS);  // a line enters each door at most once
}

void VisitClock::CloseVisits(const LineStamp& stamp) {
  std::optional<StampMoment> end = ReadStampMoment(stamp);
  // An unreadable end adds no minutes, yet the visits are still closed below.
  std::uint64_t minutes = end ? static_cast<std::uint64_t>(VisitMinutes(openedAt_, *end)) : 0;
  for (std::size_t row : open_) AddInto(state_.History.Rows[row].Minutes, minutes);
  open_.clear();
}

void VisitClock::DoorsEntered(const LineStamp& stamp, std::span<const DoorVisit> visits) {
  std::optional<StampMoment> start = ReadStampMoment(stamp);
  if (!start || core::DayCount(start->Date) < firstDayKept_) return;
  openedAt_ = *start;
  // As the history holds names, whatever control bytes the caller put in
  // the name the log shows.
  const core::ShortText<core::HISTORY_NAME_MAX> caller =
      core::HistoryName(state_.CurrentCaller.View());
  for (const DoorVisit& visit : visits) {
    const core::DoorSlot& door = state_.Doors[visit.Slot];
    if (door.Name == "NONE") continue;  // the statistics never count it
    std::size_t row = rows_.RowFor({start->Date, visit.Slot, caller.View()},
                                   core::HistoryName(door.Name.View()).View());
    core::HistoryRow& sum = state_.History.Rows[row];
    AddInto(sum.Entries, visit.CountedEntry ? 1 : 0);
    AddInto(sum.Visits, 1);
    open_.push_back(row);
  }
}

}  // namespace zorvand::log
