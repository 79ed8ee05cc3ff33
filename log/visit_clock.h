// The time callers spend in doors, for the daily history: a visit runs from
// the stamp of the line that enters the door to the stamp of the next dated
// line of the same log, whatever that line says. The reading of one log owns
// one clock, so the visits of one log never end at another's lines.
//
// Each visit is added into the row of state.History.Rows of its day, door
// and caller as its entry line is read (a row that is not there yet is
// appended), and the next dated line adds its minutes there: the rows grow
// with the days, doors and callers, not with the visits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/history_table.h"
#include "core/run_state.h"
#include "history/history_row_index.h"
#include "log/attribution.h"
#include "log/line_stamp.h"

namespace zorvand::log {

// At most this many minutes for one visit: more is a caller who dropped
// carrier inside the door, and the BBS wrote nothing until the next call.
inline constexpr std::int64_t MAX_VISIT_MINUTES = 240;

// A stamp read as a moment: its date with the full year, and the seconds
// since the start of 1970.
struct StampMoment {
  core::Date Date;
  std::int64_t Seconds = 0;
};

// The moment of a stamp that is a real date and time (YYMMDDHHMMSS; a space
// as the tens of a part counts as "0", as door toolkits pad hours), or
// nothing.
std::optional<StampMoment> ReadStampMoment(const LineStamp& stamp);

// Whole minutes from one moment to a later one, at most MAX_VISIT_MINUTES;
// 0 when `to` is not later.
std::int64_t VisitMinutes(const StampMoment& from, const StampMoment& to);

class VisitClock {
 public:
  // today is the day of the run: the visits of the days that the history
  // drops after the scan (HistoryDays days or more before today) get no
  // row, so that a first run over years of log holds only the days kept.
  // The rows that state.History already holds are indexed, so that this
  // log's visits add into them.
  VisitClock(core::RunState& state, const core::Date& today);

  // A dated line: the visits still open end at its stamp (0 minutes when
  // its stamp is not a real date and time). The scan calls it only while
  // HasOpenVisits, which saves every other line of the log a call.
  void LineDated(const LineStamp& stamp) {
    if (!open_.empty()) CloseVisits(stamp);
  }
  bool HasOpenVisits() const { return !open_.empty(); }

  // The doors that a dated line, already passed to LineDated, entered:
  // each is a visit of its row, unless the door is "NONE" or the stamp is
  // not a real date and time. The caller is state.CurrentCaller.
  void DoorsEntered(const LineStamp& stamp, std::span<const DoorVisit> visits);

  // The log has ended: the visits still open keep 0 minutes.
  void LogEnded() { open_.clear(); }

 private:
  void CloseVisits(const LineStamp& stamp);

  core::RunState& state_;
  std::int64_t firstDayKept_;  // the DayCount of the oldest day the history keeps
  StampMoment openedAt_;
  history::HistoryRowIndex rows_;
  std::vector<std::size_t> open_;  // rows of the visits of the last entry line
};

}  // namespace zorvand::log
