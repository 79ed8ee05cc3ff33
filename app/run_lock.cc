#include "app/run_lock.h"

namespace zorvand::app {

std::unique_ptr<platform::DirectoryLock> HoldRunLock(platform::Platform& os,
                                                     platform::LockMode mode) {
  std::unique_ptr<platform::DirectoryLock> lock =
      os.LockDirectory(RUN_DIRECTORY, mode, std::chrono::milliseconds(0));
  if (lock) return lock;
  platform::StatusLine(
      os.Out(), "Another ZORVAND run is in progress in this directory: waiting for it to end");
  // The sysop watching sees why nothing happens.
  os.Out().Flush();
  lock = os.LockDirectory(RUN_DIRECTORY, mode, RUN_LOCK_PATIENCE);
  if (lock) return lock;
  platform::StatusLine(os.Out(),
                       "The run in progress did not end within 10 minutes: nothing was done, "
                       "try again later");
  return nullptr;
}

}  // namespace zorvand::app
