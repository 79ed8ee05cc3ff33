#include "history/period_sums.h"

#include <algorithm>

#include "core/text_utils.h"

namespace zorvand::history {
namespace {

void AddInto(PeriodFigures& sum, const PeriodFigures& more) {
  sum.Entries = core::HistorySum(sum.Entries, more.Entries);
  sum.Visits = core::HistorySum(sum.Visits, more.Visits);
  sum.Minutes = core::HistorySum(sum.Minutes, more.Minutes);
}

}  // namespace

bool PeriodSums::Counts(const core::Date& date, std::string_view doorName) {
  if (!period_.Holds(date)) return false;
  if (!haveLast_ || lastName_ != doorName) {
    lastName_.assign(doorName);
    lastCounts_ = core::UpperTrim(doorName) != "NONE";
    haveLast_ = true;
  }
  return lastCounts_;
}

void PeriodSums::Add(const core::Date& date, int doorPlace, std::string_view doorName,
                     std::string_view callerName, const PeriodFigures& figures) {
  if (doorPlace < 1 || doorPlace > core::MAX_DOORS || !Counts(date, doorName)) return;
  std::optional<DoorSum>& door = doors_[doorPlace];
  if (!door) door = DoorSum{doorPlace, "", core::Date{}, {}};
  // As an empty name is no name yet.
  if (door->Name.empty() || door->NameDate <= date) {
    door->Name.assign(doorName);
    door->NameDate = date;
  }
  AddInto(door->Figures, figures);
  auto known = byRowName_.find(callerName);
  if (known == byRowName_.end()) {
    CallerSum& caller = callers_[std::string(core::UpperTrim(callerName).View())];
    if (caller.Name.empty()) caller.Name.assign(callerName);
    known = byRowName_.emplace(std::string(callerName), &caller).first;
  }
  AddInto(known->second->Figures, figures);
}

std::vector<DoorSum> PeriodSums::Doors() const {
  std::vector<DoorSum> doors;
  for (const std::optional<DoorSum>& door : doors_) {
    if (door) doors.push_back(*door);
  }
  return doors;
}

ListSums::ListSums(std::span<const HistoryPeriod> periods) {
  for (const HistoryPeriod& period : periods) periods_.emplace_back(period);
}

std::optional<core::Date> ListSums::FirstDay() const {
  std::optional<core::Date> first;
  for (const PeriodSums& sums : periods_) {
    if (!first || sums.Period().First < *first) first = sums.Period().First;
  }
  return first;
}

std::optional<core::Date> ListSums::LastDay() const {
  std::optional<core::Date> last;
  for (const PeriodSums& sums : periods_) {
    if (!last || *last < sums.Period().Last) last = sums.Period().Last;
  }
  return last;
}

ListSums ListSums::Cleared() const {
  ListSums cleared;
  for (const PeriodSums& sums : periods_) cleared.periods_.emplace_back(sums.Period());
  return cleared;
}

}  // namespace zorvand::history
