/*
 * Puts LogFile and NodeLogs into the one reading order, and splits the command line's paths back
 * the same way.
 */
#include "core/run_logs.h"

#include <algorithm>
#include <cassert>

namespace zorvand::core {

std::vector<std::string_view> RunLogs(const RunSettings& settings) {
  std::vector<std::string_view> logs{settings.LogFile.View()};
  for (const PathText& log : settings.NodeLogs) logs.push_back(log.View());
  return logs;
}

void UseLogsGiven(RunSettings& settings, std::span<const std::string> paths) {
  assert(!paths.empty());
  settings.LogFile = paths[0];
  // With 40 paths the smaller number is 33, so paths[1] to paths[32] are kept.
  settings.NodeLogs.assign(paths.begin() + 1, paths.begin() + std::min(paths.size(), MAX_RUN_LOGS));
}

}  // namespace zorvand::core
