/*
 * Runs ScanThreads over a table of settings and processor counts, both passed in directly, so the
 * environment and the machine running the test have no effect.
 */
#include "platform/scan_threads.h"

#include <gtest/gtest.h>

namespace zorvand::platform {
namespace {

TEST(ScanThreadsTest, ASettingOrTheProcessorsUpToTheDefault) {
  static const struct {
    const char* setting;
    unsigned hardware;
    unsigned threads;
  } cases[] = {
      {nullptr, 16, DEFAULT_SCAN_THREADS},
      {nullptr, 2, 2},
      {nullptr, 0, 1},  // not known: in turn
      {"1", 16, 1},
      {"12", 4, 12},  // the sysop's choice stands
      {"64", 4, 64},
      {"0", 16, DEFAULT_SCAN_THREADS},
      {"65", 16, DEFAULT_SCAN_THREADS},
      {"", 3, 3},
      {"4x", 16, DEFAULT_SCAN_THREADS},
      {"-2", 16, DEFAULT_SCAN_THREADS},
      {" 3", 16, DEFAULT_SCAN_THREADS},
  };
  for (const auto& c : cases) {
    // A null setting cannot be streamed as a C string, so the failure message shows "(unset)" in
    // its place.
    EXPECT_EQ(ScanThreads(c.setting, c.hardware), c.threads)
        << (c.setting ? c.setting : "(unset)") << ", " << c.hardware << " hardware threads";
  }
}

}  // namespace
}  // namespace zorvand::platform
