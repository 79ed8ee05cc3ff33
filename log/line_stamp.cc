/*
 * Joins the dates and times kept in the run state into stamps, date first, and builds a
 * NewerLineTest from the last run, the moment and the moment's neighbours one day either way.
 */
#include "log/line_stamp.h"

#include <optional>

#include "core/calendar.h"

namespace zorvand::log {

core::ShortText<12> LastRunStamp(const core::RunState& state) {
  core::ShortText<12> stamp = state.LastRunDate;
  stamp.Append(state.LastRunTime.View());
  return stamp;
}

core::ShortText<12> MomentStamp(const core::RunState& state) {
  core::ShortText<12> stamp = state.MomentDate;
  stamp.Append(state.MomentTime.View());
  return stamp;
}

namespace {

// Takes 0 to 99 only: 7 gives "07", but 100 would begin with ':'.
void AppendTwoDigits(core::ShortText<12>& stamp, int value) {
  stamp.Append(static_cast<char>('0' + value / 10));
  stamp.Append(static_cast<char>('0' + value % 10));
}

}  // namespace

// A stamp of another length or with an unreadable date comes back unchanged. The day count carries
// over month and year ends: the day after 31 December 1999 is written 000101, with the time kept.
core::ShortText<12> DaysAfter(std::string_view momentStamp, int days) {
  if (momentStamp.size() != STAMP_LENGTH) return momentStamp;
  std::optional<core::Date> date = core::ReadDateText(momentStamp.substr(0, 6));
  if (!date) return momentStamp;
  core::Date next = core::DateOfDayCount(core::DayCount(*date) + days);
  core::ShortText<12> stamp;
  AppendTwoDigits(stamp, next.Year % 100);
  AppendTwoDigits(stamp, next.Month);
  AppendTwoDigits(stamp, next.Day);
  stamp.Append(momentStamp.substr(6));
  return stamp;
}

// If the moment's date can't be read, both neighbours equal the moment itself.
NewerLineTest ScanLineTest(const core::RunState& state) {
  core::ShortText<12> moment = MomentStamp(state);
  return NewerLineTest(LastRunStamp(state).View(), moment.View(),
                       DaysAfter(moment.View(), 1).View(), DaysAfter(moment.View(), -1).View());
}

}  // namespace zorvand::log
