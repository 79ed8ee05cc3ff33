// One run at a time in a directory. A run holds an advisory lock on its
// option file for its whole length, so that a second run started meanwhile
// (by cron, a timer that catches up, or by hand) reads no statistics before
// the first has put its own in place, and no lock file is left behind.
#pragma once

#include <chrono>
#include <memory>

#include "platform/platform.h"

namespace zorvand::app {

inline constexpr std::chrono::minutes RUN_LOCK_PATIENCE{10};

// The lock on the option file, which must exist. While another run holds
// it, says so with a StatusLine and waits up to RUN_LOCK_PATIENCE; returns
// null, having said so, if that run has not ended by then. A failure to
// open the option file throws IoError.
std::unique_ptr<platform::FileLock> HoldRunLock(platform::Platform& os);

}  // namespace zorvand::app
