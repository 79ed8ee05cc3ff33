// What the history's rows of the lists' periods gather, door by door and
// caller by caller, fed a row at a time as the history's file goes by, so
// that the lists of a period (report/period_ranking.h ranks them) are
// summed without holding the rows: a month of a large history is hundreds
// of thousands.
//
// A row counts when a period holds its day and its door name is not
// "NONE" (the run writes no such row, but a file edited by hand may hold
// one, and it counts no more than a NONE door does in the statistics). A
// door takes the name of its latest row in the period, the last of them
// on a day; rows are one caller's when their names match in any letter
// case, spaces before and after ignored, and the caller takes the name of
// its first row in the period. Each sum stops at core::MAX_HISTORY_COUNT,
// as the history's own do. The result depends on the order of the rows
// only through those names, so the rows go in as the file has them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/calendar.h"
#include "core/history_table.h"
#include "core/run_state.h"
#include "history/history_period.h"

namespace zorvand::history {

// What a door or a caller gathered over a period.
struct PeriodFigures {
  std::uint64_t Entries = 0;
  std::uint64_t Visits = 0;
  std::uint64_t Minutes = 0;
  // A door's: the different callers with a visit to it in the period,
  // hidden callers and the sysop among them, told apart as the callers'
  // list tells them. 0 on a caller's row, and in what a row adds.
  std::uint64_t Callers = 0;
};

struct DoorSum {
  int DoorPlace = 0;
  std::string Name;  // code page 437, of the latest row
  core::Date NameDate;
  PeriodFigures Figures;
};

struct CallerSum {
  std::string Name;  // code page 437, of the first row
  PeriodFigures Figures;
  // The doors, by place, with a visit of this caller in the period.
  std::bitset<core::MAX_DOORS + 1> Visited;
};

// The callers' names met in the rows, each once, and the name each is
// compared by, shared by the periods so that a row's caller is looked up
// once for all of them: a table of open addressing by a hash of the name,
// eight bytes a step, as a month of rows looks up its callers some
// hundreds of thousands of times.
class CallerNames {
 public:
  // The number of the compared name of a caller's name as a row holds it.
  std::size_t NumberOf(std::string_view rowName);
  // The number of a compared name (core::UpperTrim of a row's).
  std::size_t NumberOfCompared(std::string_view compared);
  // The numbers in the order of the compared names.
  const std::map<std::string, std::size_t>& InOrder() const { return compared_; }

 private:
  struct Slot {
    std::uint64_t Hash = 0;
    std::size_t NamePlusOne = 0;  // into rowNames_; 0 is a free slot
  };
  static std::uint64_t HashOf(std::string_view name);
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::vector<std::string> rowNames_;
  std::vector<std::size_t> numbers_;  // of each of rowNames_
  std::map<std::string, std::size_t> compared_;
};

class PeriodSums {
 public:
  PeriodSums(const HistoryPeriod& period, const CallerNames& names)
      : period_(period),
        firstDay_(core::DayCount(period.First)),
        lastDay_(core::DayCount(period.Last)),
        names_(&names) {}

  const HistoryPeriod& Period() const { return period_; }
  // Whether the period holds the day of this core::DayCount.
  bool Holds(std::int64_t day) const { return firstDay_ <= day && day <= lastDay_; }
  // A row the period holds, whose door counts; caller is its name's
  // CallerNames number.
  void Add(const core::Date& date, int doorPlace, std::string_view doorName, std::size_t caller,
           std::string_view callerName, const PeriodFigures& figures);

  // What another's sums of the same period gathered from rows that come
  // after all of those added here, in the order of the file: sums as if
  // those rows had been added here. numbers gives, for each of the other's
  // caller numbers, this one's.
  void AddLater(const PeriodSums& later, const std::vector<std::size_t>& numbers);

  // The doors with a row in the period, by place, each with its callers
  // counted.
  std::vector<DoorSum> Doors() const;
  // The callers with a row in the period, by their names as compared.
  std::vector<CallerSum> Callers() const;

 private:
  HistoryPeriod period_;
  std::int64_t firstDay_;
  std::int64_t lastDay_;
  const CallerNames* names_;
  std::array<std::optional<DoorSum>, core::MAX_DOORS + 1> doors_;
  std::vector<std::optional<CallerSum>> callers_;  // by CallerNames number
};

// The sums of the periods of the lists, fed together.
class ListSums {
 public:
  ListSums() : names_(std::make_unique<CallerNames>()) {}
  explicit ListSums(std::span<const HistoryPeriod> periods);
  ListSums(ListSums&&) = default;
  ListSums& operator=(ListSums&&) = default;

  // A row of day, the core::DayCount of date.
  void Add(const core::Date& date, std::int64_t day, int doorPlace, std::string_view doorName,
           std::string_view callerName, const PeriodFigures& figures);
  void Add(const core::HistoryRow& row);
  // Sums of the same periods (made by Cleared) from rows that follow, in
  // the file's order, every row added here: as if they had been added here.
  void AddLater(const ListSums& later);

  std::span<const PeriodSums> Periods() const { return periods_; }
  // The first day that any period holds, and the last, or nothing when
  // there is none: a reader of the history need not read the days before.
  std::optional<core::Date> FirstDay() const;
  std::optional<core::Date> LastDay() const;
  // The same periods with nothing summed yet.
  ListSums Cleared() const;

 private:
  // Whether a row under this door name counts.
  bool DoorCounts(std::string_view doorName);

  std::unique_ptr<CallerNames> names_;
  std::vector<PeriodSums> periods_;
  // The rows of a door follow one another in a day: the last door name's
  // answer is kept rather than the name raised on every row.
  std::string lastName_;
  bool lastCounts_ = false;
  bool haveLast_ = false;
  // The day of the last row's date.
  core::Date lastDate_;
  std::int64_t lastDay_ = 0;
  bool dated_ = false;
};

}  // namespace zorvand::history
