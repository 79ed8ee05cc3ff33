/*
 * Builds the last-run stamp as plain text, padding neither part when short.
 */
#include "log/line_stamp.h"

namespace zorvand::log {

core::ShortText<12> LastRunStamp(const core::RunState& state) {
  core::ShortText<12> stamp = state.LastRunDate;
  stamp.Append(state.LastRunTime.View());
  return stamp;
}

}  // namespace zorvand::log
