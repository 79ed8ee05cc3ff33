/*
 * Runs HoldRunLock on the in-memory platform, whose fields say who else holds the lock and whether
 * that holder ends during the wait. Each row of one table gives such a situation and what must
 * come of it: the lock and the outcome, the console's text, and the requests for the lock in their
 * order.
 */
#include "app/run_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "platform/fake_platform.h"

namespace zorvand::app {
namespace {

using std::chrono::milliseconds;

// Compared with the whole console output, so it has the bullet and the line end round the words
// that HoldRunLock passes to WriteWarning.
const char* const WAITING =
    " \xFE Another ZORVAND run is in progress in this directory: waiting for it to end\n";
const char* const GIVING_UP =
    "The run in progress did not end within 10 minutes: nothing was done, try again later";

// A run takes the lock alone, a reader shares it with other readers; each
// waits for what excludes it, on the run directory, and says so among the
// run's lines; one that waits in vain refuses, and the run sequence writes
// the refusal.
TEST(RunLockTest, TakesTheLockAtOnceOrWaitsForWhatHoldsIt) {
  using platform::LockMode;
  constexpr LockMode RUN = LockMode::Exclusive;
  constexpr LockMode READER = LockMode::Shared;
  static const struct {
    const char* name;
    LockMode mode;
    std::optional<LockMode> heldElsewhere;
    // Matters only where the holder excludes mode; the rows that get the lock at once leave it
    // false.
    bool holderEnds;
    bool locked;
    std::string console;
    // The patience of each request: a single 0 where the first try succeeds, else 0 and then
    // RUN_LOCK_PATIENCE, which converts to 600000 ms.
    std::vector<milliseconds> waits;
  } cases[] = {
      {"a run, nothing else", RUN, std::nullopt, false, true, "", {milliseconds(0)}},
      {"a run, another run that ends",
       RUN,
       RUN,
       true,
       true,
       WAITING,
       {milliseconds(0), RUN_LOCK_PATIENCE}},
      {"a run, another run that goes on",
       RUN,
       RUN,
       false,
       false,
       WAITING,
       {milliseconds(0), RUN_LOCK_PATIENCE}},
      {"a run, a reader that goes on",
       RUN,
       READER,
       false,
       false,
       WAITING,
       {milliseconds(0), RUN_LOCK_PATIENCE}},
      {"a reader, nothing else", READER, std::nullopt, false, true, "", {milliseconds(0)}},
      {"a reader, another reader", READER, READER, false, true, "", {milliseconds(0)}},
      {"a reader, a run that ends",
       READER,
       RUN,
       true,
       true,
       WAITING,
       {milliseconds(0), RUN_LOCK_PATIENCE}},
      {"a reader, a run that goes on",
       READER,
       RUN,
       false,
       false,
       WAITING,
       {milliseconds(0), RUN_LOCK_PATIENCE}},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    os.LockHeldElsewhere = c.heldElsewhere;
    os.HolderEndsWhileWaiting = c.holderEnds;
    std::unique_ptr<platform::DirectoryLock> lock;
    core::Outcome held = HoldRunLock(os, c.mode, lock);
    // The lock and the outcome must agree: ReadOptions looks at the outcome alone and then reads
    // on as the holder of the lock.
    EXPECT_EQ(lock != nullptr, c.locked) << c.name;
    EXPECT_EQ(static_cast<bool>(held), c.locked) << c.name;
    if (!held) {
      EXPECT_EQ(held.Refused().Words, GIVING_UP) << c.name;
      EXPECT_EQ(held.Refused().Why,
                "the run in progress in this directory did not end within 10 minutes: nothing "
                "was done, try again later")
          << c.name;
    }
    EXPECT_EQ(os.Terminal.Output, c.console) << c.name;
    std::vector<platform::FakePlatform::LockRequest> requests;
    // Both tries must ask in the caller's own mode: a reader that waited for an Exclusive lock
    // would be held up by other readers too.
    for (milliseconds wait : c.waits) requests.push_back({".", c.mode, wait});
    EXPECT_EQ(os.LockRequests, requests) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::app
