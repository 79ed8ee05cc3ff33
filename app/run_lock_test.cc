/*
 * Drives HoldRunLock on the fake platform through its three outcomes: lock free, lock released
 * during the wait, and lock still held at the end. Each case checks the returned lock, the exact
 * console text and the patience passed to each try.
 */
#include "app/run_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/fake_platform.h"

namespace zorvand::app {
namespace {

using std::chrono::milliseconds;

// These repeat the messages of run_lock.cc word for word, bullet and line end included, so a
// change of wording there must be made here too.
const char* const WAITING =
    " \xFE Another ZORVAND run is in progress in this directory: waiting for it to end\n";
const char* const GIVING_UP =
    " \xFE The run in progress did not end within 10 minutes: nothing was done, try again later\n";

TEST(RunLockTest, TakesTheLockAtOnceOrWaitsForTheRunInProgress) {
  static const struct {
    const char* name;
    bool otherRun;
    bool otherRunEnds;
    bool locked;
    std::string console;
    std::vector<milliseconds> waits;
  } cases[] = {
      {"no other run", false, false, true, "", {milliseconds(0)}},
      {"another run that ends", true, true, true, WAITING, {milliseconds(0), RUN_LOCK_PATIENCE}},
      {"another run that goes on",
       true,
       false,
       false,
       std::string(WAITING) + GIVING_UP,
       {milliseconds(0), RUN_LOCK_PATIENCE}},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    os.AddFile("ZORVAND.CFG", "DOORLOG TW2002\r\n");
    os.OtherRunHoldsLock = c.otherRun;
    os.OtherRunEndsWhileWaiting = c.otherRunEnds;
    std::unique_ptr<platform::FileLock> lock = HoldRunLock(os);
    EXPECT_EQ(lock != nullptr, c.locked) << c.name;
    EXPECT_EQ(os.Terminal.Output, c.console) << c.name;
    // A free lock must be asked for once, with no wait.
    EXPECT_EQ(os.LockWaits, c.waits) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::app
