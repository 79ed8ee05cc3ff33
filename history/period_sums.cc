/*
 * Sums history rows door by door and caller by caller for several periods at once. ListSums takes
 * each row, drops those that do not count, has CallerNames turn the caller's name into a number,
 * and hands row and number to the periods that hold its day. PeriodSums indexes its callers by
 * that number, so its periods must share one CallerNames. Sums gathered apart are joined with
 * AddLater, in the order of the rows, which first translates the later side's numbers.
 */
#include "history/period_sums.h"

#include <algorithm>
#include <cstring>

#include "core/text_utils.h"

namespace zorvand::history {
namespace {

// Leaves Callers alone: one caller may be in both sums, so adding would count them twice.
// PeriodSums::Doors works it out from the Visited bits.
void AddInto(PeriodFigures& sum, const PeriodFigures& more) {
  sum.Entries = core::HistorySum(sum.Entries, more.Entries);
  sum.Visits = core::HistorySum(sum.Visits, more.Visits);
  sum.Minutes = core::HistorySum(sum.Minutes, more.Minutes);
}

}  // namespace

std::uint64_t CallerNames::HashOf(std::string_view name) {
  // The length goes in first because the last word is padded with zero bytes, which alone would
  // not tell a short name from the same name with zeros after it.
  std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15ull;
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
  }
  std::uint64_t word = 0;
  std::memcpy(&word, name.data() + at, name.size() - at);
  hash = (hash ^ word) * 0x94D049BB133111EBull;
  return hash ^ (hash >> 29);
}

// Starts at 1024 slots and doubles, so the size stays a power of two, as the mask needs. Entries
// are placed anew because a larger mask sends a hash to another slot.
void CallerNames::Grow() {
  std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 1024));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.NamePlusOne == 0) continue;
    std::size_t at = slot.Hash & mask;
    while (slots_[at].NamePlusOne != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::size_t CallerNames::NumberOf(std::string_view rowName) {
  // Growing before the search keeps half the slots free, so the probe below always meets a free
  // one and ends. With 512 names held, 2 * 513 exceeds 1024 and the table goes to 2048.
  if (2 * (rowNames_.size() + 1) > slots_.size()) Grow();
  const std::uint64_t hash = HashOf(rowName);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at].NamePlusOne != 0; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.Hash == hash && rowNames_[slot.NamePlusOne - 1] == rowName) {
      return numbers_[slot.NamePlusOne - 1];
    }
  }
  std::size_t next = compared_.size();
  // Another spelling of a known caller finds the existing entry: "Ann" and "ANN " take two slots
  // but yield one number.
  std::size_t number =
      compared_.try_emplace(std::string(core::UpperTrim(rowName).View()), next).first->second;
  rowNames_.emplace_back(rowName);
  numbers_.push_back(number);
  // The size after the append is the new name's index plus one, which keeps 0 for a free slot.
  slots_[at] = Slot{hash, rowNames_.size()};
  return number;
}

std::size_t CallerNames::NumberOfCompared(std::string_view compared) {
  return compared_.try_emplace(std::string(compared), compared_.size()).first->second;
}

void PeriodSums::AddLater(const PeriodSums& later, const std::vector<std::size_t>& numbers) {
  for (const std::optional<DoorSum>& more : later.doors_) {
    if (!more) continue;
    std::optional<DoorSum>& door = doors_[static_cast<std::size_t>(more->DoorPlace)];
    if (!door) {
      door = more;
      continue;
    }
    // The rule of Add for the latest of the later rows, which carries the
    // name they leave.
    if (door->Name.empty() || door->NameDate <= more->NameDate) {
      door->Name = more->Name;
      door->NameDate = more->NameDate;
    }
    AddInto(door->Figures, more->Figures);
  }
  // The two sides number callers in the order each met them, so an index here means nothing in
  // callers_ until numbers translates it.
  for (std::size_t number = 0; number < later.callers_.size(); ++number) {
    const std::optional<CallerSum>& more = later.callers_[number];
    if (!more) continue;
    const std::size_t mine = numbers[number];
    if (callers_.size() <= mine) callers_.resize(mine + 1);
    std::optional<CallerSum>& sum = callers_[mine];
    if (!sum) {
      sum = more;
      continue;
    }
    if (sum->Name.empty()) sum->Name = more->Name;
    AddInto(sum->Figures, more->Figures);
    sum->Visited |= more->Visited;
  }
}

void PeriodSums::Add(const core::Date& date, int doorPlace, std::string_view doorName,
                     std::size_t caller, std::string_view callerName,
                     const PeriodFigures& figures) {
  std::optional<DoorSum>& door = doors_[doorPlace];
  if (!door) door = DoorSum{doorPlace, "", core::Date{}, {}};
  // An empty name is no name yet.
  if (door->Name.empty() || door->NameDate <= date) {
    if (door->Name != doorName) door->Name.assign(doorName);
    door->NameDate = date;
  }
  AddInto(door->Figures, figures);
  if (callers_.size() <= caller) callers_.resize(caller + 1);
  std::optional<CallerSum>& sum = callers_[caller];
  if (!sum) sum.emplace();
  if (sum->Name.empty()) sum->Name.assign(callerName);
  AddInto(sum->Figures, figures);
  // A row with entries but no visits adds to the sums without making its caller one of the door's
  // callers.
  if (figures.Visits > 0) sum->Visited.set(static_cast<std::size_t>(doorPlace));
}

std::vector<DoorSum> PeriodSums::Doors() const {
  std::array<std::uint64_t, core::MAX_DOORS + 1> callers{};
  for (const std::optional<CallerSum>& sum : callers_) {
    if (!sum || sum->Visited.none()) continue;
    for (std::size_t place = 1; place < callers.size(); ++place) {
      if (sum->Visited.test(place)) ++callers[place];
    }
  }
  std::vector<DoorSum> doors;
  for (const std::optional<DoorSum>& door : doors_) {
    if (!door) continue;
    doors.push_back(*door);
    doors.back().Figures.Callers = callers[static_cast<std::size_t>(door->DoorPlace)];
  }
  return doors;
}

std::vector<CallerSum> PeriodSums::Callers() const {
  std::vector<CallerSum> callers;
  for (const auto& [compared, number] : names_->InOrder()) {
    // The names are shared by the periods, so a number may lie past the end of this period's
    // callers_ or at an empty place in it.
    if (number < callers_.size() && callers_[number]) callers.push_back(*callers_[number]);
  }
  return callers;
}

ListSums::ListSums(std::span<const HistoryPeriod> periods) : ListSums() {
  // Each period keeps a pointer to the names, which live on the heap so that moving a ListSums
  // leaves it valid.
  for (const HistoryPeriod& period : periods) periods_.emplace_back(period, *names_);
}

bool ListSums::DoorCounts(std::string_view doorName) {
  // Without haveLast_, an empty first door name would match the initial lastName_ and be refused.
  if (!haveLast_ || lastName_ != doorName) {
    lastName_.assign(doorName);
    lastCounts_ = core::UpperTrim(doorName) != "NONE";
    haveLast_ = true;
  }
  return lastCounts_;
}

void ListSums::Add(const core::HistoryRow& row) {
  if (!dated_ || row.Date != lastDate_) {
    lastDate_ = row.Date;
    lastDay_ = core::DayCount(row.Date);
    dated_ = true;
  }
  Add(row.Date, lastDay_, row.DoorPlace, row.DoorName, row.CallerName,
      {row.Entries, row.Visits, row.Minutes});
}

void ListSums::Add(const core::Date& date, std::int64_t day, int doorPlace,
                   std::string_view doorName, std::string_view callerName,
                   const PeriodFigures& figures) {
  // The place indexes doors_ and the Visited bits, so one out of range must stop here.
  if (doorPlace < 1 || doorPlace > core::MAX_DOORS) return;
  std::optional<std::size_t> caller;
  for (PeriodSums& sums : periods_) {
    if (!sums.Holds(day)) continue;
    // Looked up at the first period that holds the day, so a row outside them all costs no lookup
    // and adds no name.
    if (!caller) {
      if (!DoorCounts(doorName)) return;
      caller = names_->NumberOf(callerName);
    }
    sums.Add(date, doorPlace, doorName, *caller, callerName, figures);
  }
}

void ListSums::AddLater(const ListSums& later) {
  // Numbers are given out from 0 without gaps, so the count of compared names is enough room for
  // each of them.
  std::vector<std::size_t> numbers(later.names_->InOrder().size());
  for (const auto& [compared, number] : later.names_->InOrder()) {
    numbers[number] = names_->NumberOfCompared(compared);
  }
  // Periods are paired by position, which Cleared keeps.
  for (std::size_t i = 0; i < periods_.size() && i < later.periods_.size(); ++i) {
    periods_[i].AddLater(later.periods_[i], numbers);
  }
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
  // Has its own CallerNames, so filling it touches nothing of this one; AddLater brings the
  // numbers together.
  ListSums cleared;
  for (const PeriodSums& sums : periods_)
    cleared.periods_.emplace_back(sums.Period(), *cleared.names_);
  return cleared;
}

}  // namespace zorvand::history
