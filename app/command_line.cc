/*
 * Turns the argument list into one Request by comparing the first argument with the table of
 * switches. The first row that matches gives the answer; with no match, a leading "-" decides
 * between a usage error and a log path.
 */
#include "app/command_line.h"

#include <string_view>

#include "core/text_utils.h"

namespace zorvand::app {
namespace {

struct Switch {
  std::string_view Word;
  Request Asks;
};

// One switch a line, so that the next one joins with one.
// clang-format off
const Switch SWITCHES[] = {
    {"/I", Request::Initialise},
    {"/J", Request::Export},
    {"--json", Request::Export},
    {"--help", Request::Help},
    {"-h", Request::Help},
    {"-?", Request::Help},
    {"/?", Request::Help},
    {"--version", Request::Version},
    {"-V", Request::Version},
};
// clang-format on

bool Matches(const Switch& known, const std::string& argument) {
  // Only the argument is upper-cased, so a "/" word in the table must itself be in capitals: "/i"
  // becomes "/I" and matches.
  if (known.Word.starts_with('/')) return core::UpperCase(argument) == known.Word;
  return argument == known.Word;
}

}  // namespace

Request ReadCommandLine(std::span<const std::string> arguments) {
  if (arguments.empty()) return Request::NormalRun;
  for (const Switch& known : SWITCHES) {
    if (Matches(known, arguments[0])) return known.Asks;
  }
  // "/IX" matches no row and has no "-", so it is a path.
  return arguments[0].starts_with('-') ? Request::UsageError : Request::NormalRun;
}

}  // namespace zorvand::app
