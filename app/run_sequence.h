// The run from entry to exit: one straight pass through the steps, each in
// its place, with every exit of the program taken here.
#pragma once

#include <span>
#include <string>

#include "platform/platform.h"

namespace zorvand::app {

// A run that ended as it should: a normal run or the initialisation run.
inline constexpr int EXIT_DONE = 0;
// A failure the run tests itself and explains in a StatusLine.
inline constexpr int EXIT_REFUSED = 1;
// The check found something to change (zorvand --check).
inline constexpr int EXIT_FINDINGS = 1;
// A command line the program does not understand (EX_USAGE of sysexits.h).
inline constexpr int EXIT_USAGE = 64;
// The host could not give the memory a step asked for: DOS error 8,
// "insufficient memory", as the other failures take their DOS numbers.
inline constexpr int EXIT_OUT_OF_MEMORY = 8;

// Runs the program with its command-line arguments (without the program
// name) and returns the exit status: EXIT_DONE, EXIT_REFUSED, EXIT_USAGE, or
// the DOS error number of a failed file or console operation, reported on
// standard error; EXIT_OUT_OF_MEMORY, also reported there, when the host
// runs out of memory. --help and --version read and write no file.
int RunZorvand(std::span<const std::string> arguments, platform::Platform& os);

// Whether the line that names a drive without its variable follows a
// failure of this command line: not after the check, whose findings say it.
bool ShowsDriveHint(std::span<const std::string> arguments);

// The line of the I/O error report for a failed file operation: the
// program's name and the error's text.
std::string IoErrorReport(const platform::IoError& error);

}  // namespace zorvand::app
