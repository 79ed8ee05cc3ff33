// One run at a time in a directory. A run holds an advisory lock on the
// run directory itself for its whole length, so that a second run started
// meanwhile (by cron, a timer that catches up, or by hand) reads no
// statistics before the first has put its own in place. The lock is the
// directory's, not the option file's, since an editor that saves
// ZORVAND.CFG as a new file would leave a lock on the old one behind; and
// no lock file is left behind. A reader that changes nothing (the export)
// holds the same lock shared, so that it never reads one file of a commit
// and another of the next.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "core/refusal.h"
#include "platform/platform.h"

namespace zorvand::app {

inline constexpr std::chrono::minutes RUN_LOCK_PATIENCE{10};
// The directory a run works in: the one that holds ZORVAND.CFG and the
// statistics files.
inline constexpr std::string_view RUN_DIRECTORY = ".";

// Sets lock to the lock on the run directory, Exclusive for a run, Shared
// for a reader. While another run holds it (or, for a run, a reader), says
// so with a warning and waits up to RUN_LOCK_PATIENCE; refuses if it is
// still held then. A failure to open the directory throws IoError.
core::Outcome HoldRunLock(platform::Platform& os, platform::LockMode mode,
                          std::unique_ptr<platform::DirectoryLock>& lock);

}  // namespace zorvand::app
