// The logs a normal run reads: the one of RunSettings LogFile, then those of
// NodeLogs, one for each line of a multi-line BBS. Each is read as a node of
// its own, in this order; the command line can name others instead.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_state.h"

namespace zorvand::core {

// The most logs a run reads: LogFile and MAX_NODE_LOGS more.
inline constexpr std::size_t MAX_RUN_LOGS = 1 + MAX_NODE_LOGS;

// LogFile, then each of NodeLogs, as they stand. The views are into
// settings and last while it is unchanged.
std::vector<std::string_view> RunLogs(const RunSettings& settings);

// The logs of the command line in place of the configured ones: the first
// becomes LogFile, the next up to MAX_NODE_LOGS the NodeLogs; further paths
// are ignored. Paths are taken as typed. paths must not be empty.
void UseLogsGiven(RunSettings& settings, std::span<const std::string> paths);

}  // namespace zorvand::core
