#include "core/run_moment.h"

#include <optional>
#include <string_view>

#include "core/calendar.h"
#include "core/date_texts.h"

namespace zorvand::core {
namespace {

constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

// The value of the two digits at text[at], or -1 when one is not a digit.
int TwoDigits(std::string_view text, std::size_t at) {
  char tens = text[at];
  char ones = text[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  return (tens - '0') * 10 + (ones - '0');
}

// Seconds since the start of 1970 of a real date and a time of day.
std::int64_t SecondsOf(const Date& date, int hour, int minute, int second) {
  return DayCount(date) * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}

// The last-run stamp in seconds, when it is a real date and time in six
// digits each, as the runs write it.
std::optional<std::int64_t> StampSeconds(std::string_view date, std::string_view time) {
  std::optional<Date> day = ReadDateText(date);
  if (!day || time.size() != 6) return std::nullopt;
  int parts[3];
  for (std::size_t i = 0; i < 3; ++i) {
    parts[i] = TwoDigits(time, 2 * i);
    if (parts[i] < 0) return std::nullopt;
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return SecondsOf(*day, parts[0], parts[1], parts[2]);
}

// The clock one second back: across midnight to the day before.
platform::LocalTime SecondBefore(const platform::LocalTime& clock) {
  std::int64_t seconds = SecondsOf(DateOf(clock), clock.Hour, clock.Minute, clock.Second) - 1;
  std::int64_t days = seconds >= 0 ? seconds / SECONDS_PER_DAY
                                   : (seconds - (SECONDS_PER_DAY - 1)) / SECONDS_PER_DAY;
  auto ofDay = static_cast<int>(seconds - days * SECONDS_PER_DAY);
  Date date = DateOfDayCount(days);
  return {date.Year, date.Month, date.Day, ofDay / 3600, ofDay / 60 % 60, ofDay % 60};
}

}  // namespace

RunMoment MomentOf(const DateText& lastRunDate, const TimeText& lastRunTime,
                   const platform::LocalTime& clock) {
  const platform::LocalTime second = SecondBefore(clock);
  RunMoment moment{TodayDateText(second), NowTimeText(second), LastRunFinding::None};
  if (lastRunDate.Empty() && lastRunTime.Empty()) return moment;
  std::optional<std::int64_t> lastRun = StampSeconds(lastRunDate.View(), lastRunTime.View());
  if (!lastRun) {
    moment.LastRun = LastRunFinding::NotADate;
    return moment;
  }
  std::int64_t ahead =
      *lastRun - SecondsOf(DateOf(second), second.Hour, second.Minute, second.Second);
  if (ahead <= 0) {
    moment.LastRun = LastRunFinding::Before;
  } else if (ahead <= MOMENT_HELD_BACK_AT_MOST) {
    moment = {lastRunDate, lastRunTime, LastRunFinding::HoldsBack};
  } else {
    moment.LastRun = LastRunFinding::TooFarAhead;
  }
  return moment;
}

RunMoment SetRunMoment(RunState& state, const platform::LocalTime& clock) {
  RunMoment moment = MomentOf(state.LastRunDate, state.LastRunTime, clock);
  state.RunClock = clock;
  state.MomentDate = moment.Date;
  state.MomentTime = moment.Time;
  return moment;
}

}  // namespace zorvand::core
