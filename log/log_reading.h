// What the reading of one log keeps from line to line, whichever way it
// reads (in turn in log_scan.cc, in windows in windowed_scan.h): the
// attribution of its entries, the visit clock of the history, and its
// progress line with its count. Both readings take each dated line through
// Dated and, when it is newer and applied to the attribution, Applied, so
// that both move the mark, end and open visits and count alike.
#pragma once

#include <memory>

#include "core/run_state.h"
#include "log/attribution.h"
#include "log/console_batch.h"
#include "log/line_stamp.h"
#include "log/pending_steps.h"
#include "log/progress_line.h"
#include "log/visit_clock.h"
#include "platform/platform.h"

namespace zorvand::log {

class LogReading {
 public:
  // Starts the log's progress line, with nobody on line. now is the clock
  // of the whole scan.
  LogReading(core::RunState& state, platform::Console& console, const platform::LocalTime& now);
  LogReading(const LogReading&) = delete;
  LogReading& operator=(const LogReading&) = delete;

  Attribution& Credits() { return *attribution_; }
  PendingSteps& Steps() { return steps_; }
  void CountNewer(std::uint64_t lines) { count_.NewerLines += lines; }

  // A dated line, its step already counted: the visits left open end at its
  // stamp, and the mark of the lines after it is that of a newer or an
  // older line. Inline: the reading in turn runs it on nearly every line.
  void Dated(const LineStamp& stamp, bool newer) {
    if (visitsOpen_) {
      visits_->LineDated(stamp);
      visitsOpen_ = false;
    }
    MarkAs(newer ? 'o' : '.');
  }
  // The lines before where the reading starts, read by an earlier run
  // (log/resume_point.h), none of them newer: their steps, as the reading
  // of them would write them, the first dated one among them
  // (linesBeforeDated, none when it is lines) setting the mark of an older
  // line.
  void PassOver(std::uint64_t lines, std::uint64_t linesBeforeDated) {
    if (linesBeforeDated >= lines) return steps_.Lines(lines);
    steps_.Lines(linesBeforeDated + 1);
    MarkAs('.');
    steps_.Lines(lines - linesBeforeDated - 1);
  }

  // A newer dated line just applied to Credits: the doors it entered are
  // visits, open until the next dated line.
  void Applied(const LineStamp& stamp) {
    if (visits_ && !attribution_->LineVisits().empty()) {
      visits_->DoorsEntered(stamp, attribution_->LineVisits());
      visitsOpen_ = visits_->HasOpenVisits();
    }
  }

  // The log has ended: writes the last steps and ends the progress line.
  // Returns whether a new caller found the UserTable full.
  bool End();

 private:
  // The mark of the lines after the line just counted.
  void MarkAs(char mark) {
    if (mark != state_.ProgressMark) {
      steps_.Write();  // this line's step included, with the mark before it
      state_.ProgressMark = mark;
    }
  }

  core::RunState& state_;
  platform::Console& console_;
  bool marks_;
  std::unique_ptr<Attribution> attribution_;
  std::unique_ptr<VisitClock> visits_;  // for the daily history only
  // Whether the last entry line left visits open for the next dated line to
  // end: a flag of the reading's own, as every dated line tests it.
  bool visitsOpen_ = false;
  ConsoleBatch batch_;
  LogCount count_;
  PendingSteps steps_;
};

}  // namespace zorvand::log
