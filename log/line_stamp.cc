#include "log/line_stamp.h"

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

NewerLineTest ScanLineTest(const core::RunState& state) {
  return NewerLineTest(LastRunStamp(state).View(), MomentStamp(state).View());
}

}  // namespace zorvand::log
