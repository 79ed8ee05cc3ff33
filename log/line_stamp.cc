#include "log/line_stamp.h"

#include "core/history_date.h"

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

// The value of two digits, or -1.
int TwoDigitsAt(std::string_view text, std::size_t at) {
  char tens = text[at];
  char units = text[at + 1];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

void AppendTwoDigits(core::ShortText<12>& stamp, int value) {
  stamp.Append(static_cast<char>('0' + value / 10));
  stamp.Append(static_cast<char>('0' + value % 10));
}

}  // namespace

core::ShortText<12> DayAfter(std::string_view momentStamp) {
  if (momentStamp.size() != STAMP_LENGTH) return momentStamp;
  int year = TwoDigitsAt(momentStamp, 0);
  int month = TwoDigitsAt(momentStamp, 2);
  int day = TwoDigitsAt(momentStamp, 4);
  if (year < 0 || month < 0 || day < 0) return momentStamp;
  core::HistoryDate date{core::FullYearOfTwoDigits(year), month, day};
  if (!core::IsRealDate(date)) return momentStamp;
  core::HistoryDate next = core::DateOfDayCount(core::DayCount(date) + 1);
  core::ShortText<12> stamp;
  AppendTwoDigits(stamp, next.Year % 100);
  AppendTwoDigits(stamp, next.Month);
  AppendTwoDigits(stamp, next.Day);
  stamp.Append(momentStamp.substr(6));
  return stamp;
}

NewerLineTest ScanLineTest(const core::RunState& state) {
  core::ShortText<12> moment = MomentStamp(state);
  return NewerLineTest(LastRunStamp(state).View(), moment.View(), DayAfter(moment.View()).View());
}

}  // namespace zorvand::log
