// What the command line asks for. Only the first argument counts: a switch,
// or the path of a log to read instead of the configured one. The switches
// are one table in command_line.cc; a new one is a line there.
#pragma once

#include <span>
#include <string>

namespace zorvand::app {

enum class Request {
  NormalRun,   // no argument, or a log path
  QuietRun,    // -q, --quiet, /Q: a normal run, alone or before the log paths
  Initialise,  // /I
  Export,      // /J, --json
  Check,       // --check, /C
  Help,        // --help, -h, -?, /?
  Version,     // --version, -V
  UsageError,  // any other first argument that starts with "-"
};

// A switch that starts with "/" is a DOS switch, matched in any letter case;
// one that starts with "-" is matched exactly, as on Linux. Any other first
// argument is a log path (a log named "-name" is reached as "./-name").
// After the quiet switch only log paths may follow: a switch there, or any
// other argument that starts with "-", is a usage error.
Request ReadCommandLine(std::span<const std::string> arguments);

// The log paths that the arguments of a normal or quiet run name.
std::span<const std::string> LogArguments(Request request, std::span<const std::string> arguments);

// The one line on standard error for a usage error.
std::string UsageErrorLine(std::span<const std::string> arguments);

}  // namespace zorvand::app
