/*
 * Sets up the state for reading one log and, at its end, settles open visits, pending steps and
 * the count.
 */
#include "log/log_reading.h"

namespace zorvand::log {

LogReading::LogReading(core::RunState& state, platform::Console& console,
                       const platform::LocalTime& now)
    : state_(state),
      console_(console),
      marks_(console.WantsProgressMarks()),
      batch_(console),
      steps_(marks_, state.ProgressMark, batch_) {
  state.CurrentCaller = "";
  BeginProgressLine(console, marks_, state.ProgressMark);
  attribution_ = std::make_unique<Attribution>(state);
  if (state.Settings.HistoryOn) {
    visits_ = std::make_unique<VisitClock>(state, core::DateOf(now));
  }
}

bool LogReading::End() {
  if (visits_) visits_->LogEnded();
  steps_.Write();
  count_.LinesRead = steps_.LinesRead();
  // The steps were written into the batch, so it must be passed on before the progress line is
  // ended on the console itself.
  batch_.PassOn();
  EndProgressLine(console_, marks_, count_);
  return attribution_->UserTableFull();
}

}  // namespace zorvand::log
