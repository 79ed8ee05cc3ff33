/*
 * Settles how many threads the scan gets from the environment text or the processor's count, then
 * reports that number less the run's own thread.
 */
#include "platform/scan_threads.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/posix_platform.h"

namespace zorvand::platform {

unsigned ScanThreads(const char* setting, unsigned hardwareThreads) {
  if (setting != nullptr) {
    unsigned chosen = 0;
    const char* end = setting + std::strlen(setting);
    auto [stop, error] = std::from_chars(setting, end, chosen);
    // The check on stop refuses trailing text: "4x" parses as 4 but stops at the x.
    if (error == std::errc() && stop == end && chosen >= 1 && chosen <= MAX_SCAN_THREADS) {
      return chosen;
    }
  }
  return std::clamp(hardwareThreads, 1u, DEFAULT_SCAN_THREADS);
}

unsigned PosixPlatform::ScanHelpers() {
  return ScanThreads(std::getenv("ZORVAND_THREADS"), std::thread::hardware_concurrency()) - 1;
}

}  // namespace zorvand::platform
