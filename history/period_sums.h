// What the history's rows of a period gather, door by door and caller by
// caller, fed a row at a time as the history's file goes by, so that the
// lists of a period (report/period_ranking.h ranks them) are summed without
// holding the rows: a month of a large history is hundreds of thousands.
//
// A row counts when the period holds its day and its door name is not
// "NONE" (the run writes no such row, but a file edited by hand may hold
// one, and it counts no more than a NONE door does in the statistics). A
// door takes the name of its latest row, the last of them on a day; rows
// are one caller's when their names match in any letter case, spaces
// before and after ignored, and the caller takes the name of its first
// row. Each sum stops at core::MAX_HISTORY_COUNT, as the history's own do.
// The result depends on the order of the rows only through those names,
// so the rows go in as the file has them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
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
};

class PeriodSums {
 public:
  explicit PeriodSums(const HistoryPeriod& period) : period_(period) {}

  void Add(const core::Date& date, int doorPlace, std::string_view doorName,
           std::string_view callerName, const PeriodFigures& figures);
  void Add(const core::HistoryRow& row) {
    Add(row.Date, row.DoorPlace, row.DoorName, row.CallerName,
        {row.Entries, row.Visits, row.Minutes});
  }

  const HistoryPeriod& Period() const { return period_; }
  // The doors with a row in the period, by place.
  std::vector<DoorSum> Doors() const;
  // The callers with a row in the period, by their names as compared.
  const std::map<std::string, CallerSum>& Callers() const { return callers_; }

 private:
  bool Counts(const core::Date& date, std::string_view doorName);

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  HistoryPeriod period_;
  std::array<std::optional<DoorSum>, core::MAX_DOORS + 1> doors_;
  std::map<std::string, CallerSum> callers_;
  // The caller of each name as the rows hold it, so that a name is raised
  // and looked up by its compared form once, not on each of its rows.
  std::unordered_map<std::string, CallerSum*, NameHash, std::equal_to<>> byRowName_;
  // The rows of a door follow one another in a day: the last door name's
  // answer is kept rather than the name raised on every row.
  std::string lastName_;
  bool lastCounts_ = false;
  bool haveLast_ = false;
};

// The sums of the periods of the lists, fed together.
class ListSums {
 public:
  ListSums() = default;
  explicit ListSums(std::span<const HistoryPeriod> periods);

  void Add(const core::Date& date, int doorPlace, std::string_view doorName,
           std::string_view callerName, const PeriodFigures& figures) {
    for (PeriodSums& sums : periods_) sums.Add(date, doorPlace, doorName, callerName, figures);
  }
  void Add(const core::HistoryRow& row) {
    for (PeriodSums& sums : periods_) sums.Add(row);
  }

  std::span<const PeriodSums> Periods() const { return periods_; }
  // The first day that any period holds, and the last, or nothing when
  // there is none: a reader of the history need not read the days before.
  std::optional<core::Date> FirstDay() const;
  std::optional<core::Date> LastDay() const;
  // The same periods with nothing summed yet.
  ListSums Cleared() const;

 private:
  std::vector<PeriodSums> periods_;
};

}  // namespace zorvand::history
