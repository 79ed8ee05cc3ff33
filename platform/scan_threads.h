// How many threads the log scan reads a large log with. ZORVAND_THREADS=N
// sets it (1 reads in turn on the run's own thread, as a small log always
// is); otherwise as many as the processor runs at once, up to
// DEFAULT_SCAN_THREADS: beyond that the run's own thread, which applies what
// the others found in the order of the log, sets the pace.
#pragma once

namespace zorvand::platform {

inline constexpr unsigned DEFAULT_SCAN_THREADS = 5;
inline constexpr unsigned MAX_SCAN_THREADS = 64;

// The threads in all, the run's own included, from the setting (null when
// not set) and the processor's count (0 when not known). A setting that is
// not a whole number from 1 to MAX_SCAN_THREADS is passed over.
unsigned ScanThreads(const char* setting, unsigned hardwareThreads);

}  // namespace zorvand::platform
