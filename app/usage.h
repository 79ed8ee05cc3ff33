// The texts of --help, --version and a usage error: the program's own words
// about how it is run, for a sysop at a shell prompt.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::app {

// The usage, on standard output: the forms of the command line, the files,
// the drive variables, the exit statuses, and where the manual is.
void WriteUsage(platform::Console& console);

// "zorvand 2.02", on standard output.
void WriteVersion(platform::Console& console, std::string_view programVersion);

// The line on standard error after a refusal or an I/O error report that
// came from a drive without its variable: which variable to set, to what.
std::string DriveVariableHint(char drive);

}  // namespace zorvand::app
