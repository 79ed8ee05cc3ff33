/*
 * Takes the lock in two tries, so that the waiting message appears only when the first, which does
 * not wait, finds the file held.
 */
#include "app/run_lock.h"

#include "core/option_file.h"

namespace zorvand::app {

std::unique_ptr<platform::FileLock> HoldRunLock(platform::Platform& os) {
  std::unique_ptr<platform::FileLock> lock =
      os.Lock(core::OPTION_FILE_NAME, std::chrono::milliseconds(0));
  if (lock) return lock;
  platform::StatusLine(
      os.Out(), "Another ZORVAND run is in progress in this directory: waiting for it to end");
  // The sysop watching sees why nothing happens.
  os.Out().Flush();
  // Only this try may wait; null here means the patience ran out.
  lock = os.Lock(core::OPTION_FILE_NAME, RUN_LOCK_PATIENCE);
  if (lock) return lock;
  platform::StatusLine(os.Out(),
                       "The run in progress did not end within 10 minutes: nothing was done, "
                       "try again later");
  return nullptr;
}

}  // namespace zorvand::app
