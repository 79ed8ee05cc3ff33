// The run's moment: the second up to which a run credits the lines of its
// logs, and the stamp it writes as the last run. The run reads the clock
// once, when it holds its lock and has read the statistics header and
// before it opens its first log. Its moment is the last second that had
// wholly passed then (the clock less one second): every line dated at or
// before it was in its log before any log was opened, and a line dated
// later (written while the run reads, or dated ahead of the host's clock)
// is left for the next run, which credits it once.
//
// Only a last-run stamp a little ahead of that second (a clock set back,
// a change from summer time) holds the moment back: the run then keeps the
// last run's stamp, credits nothing that run did not, and the runs after it
// go on from there. A stamp that is no date and time, or lies more than
// MOMENT_HELD_BACK_AT_MOST ahead, is taken for a fault and does not hold
// the run back.
#pragma once

#include <cstdint>

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::core {

// The furthest ahead of the clock that a last-run stamp may lie and still
// hold the moment back: a day, in seconds.
inline constexpr std::int64_t MOMENT_HELD_BACK_AT_MOST = 24 * 60 * 60;

// How the last-run stamp bore on the moment.
enum class LastRunFinding {
  None,         // no stamp: the statistics have just been initialised
  Before,       // a date and time at or before the clock's last second
  HoldsBack,    // ahead of it by at most MOMENT_HELD_BACK_AT_MOST
  NotADate,     // not YYMMDD HHMMSS of a real date and time
  TooFarAhead,  // ahead of it by more than MOMENT_HELD_BACK_AT_MOST
};

struct RunMoment {
  DateText Date;  // YYMMDD
  TimeText Time;  // HHMMSS
  LastRunFinding LastRun = LastRunFinding::None;
};

// The moment of a run that read the clock at `clock` after the run stamped
// lastRunDate and lastRunTime (each empty after an initialisation). The
// stamp's two-digit year is read by core::FullYearOfTwoDigits (1980-2079);
// the clock's is its own.
RunMoment MomentOf(const DateText& lastRunDate, const TimeText& lastRunTime,
                   const platform::LocalTime& clock);

// Keeps clock as the run's one reading of the clock (RunState::RunClock)
// and the moment of it (MomentDate, MomentTime), from the last-run stamp
// that the state holds, and returns that moment.
RunMoment SetRunMoment(RunState& state, const platform::LocalTime& clock);

}  // namespace zorvand::core
