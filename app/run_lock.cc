/*
 * Asks for the lock twice, first with no patience and then, after a warning, with
 * RUN_LOCK_PATIENCE, so that only a run that has to wait says so.
 */
#include "app/run_lock.h"

#include <string>

namespace zorvand::app {

core::Outcome HoldRunLock(platform::Platform& os, platform::LockMode mode,
                          std::unique_ptr<platform::DirectoryLock>& lock) {
  lock = os.LockDirectory(RUN_DIRECTORY, mode, std::chrono::milliseconds(0));
  if (lock) return {};
  os.Out().WriteWarning(
      "Another ZORVAND run is in progress in this directory: waiting for it to end");
  // The sysop watching sees why nothing happens.
  os.Out().Flush();
  lock = os.LockDirectory(RUN_DIRECTORY, mode, RUN_LOCK_PATIENCE);
  if (lock) return {};
  std::string directory = os.HostPathOf(RUN_DIRECTORY);
  // Words goes to the console and Why, which names the directory, to standard error; both spell
  // out the 10 minutes, so they must change along with RUN_LOCK_PATIENCE.
  return core::Refusal{
      "The run in progress did not end within 10 minutes: nothing was done, try again later",
      "the run in progress in " +
          (directory.empty() ? std::string("this directory") : platform::ShownHostPath(directory)) +
          " did not end within 10 minutes: nothing was done, try again later"};
}

}  // namespace zorvand::app
