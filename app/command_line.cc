#include "app/command_line.h"

#include <optional>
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
    {"-q", Request::QuietRun},
    {"--quiet", Request::QuietRun},
    {"/Q", Request::QuietRun},
    {"/J", Request::Export},
    {"--json", Request::Export},
    {"--check", Request::Check},
    {"/C", Request::Check},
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

// The request of a switch, or nothing for an argument that is none.
std::optional<Request> SwitchAsks(const std::string& argument) {
  for (const Switch& known : SWITCHES) {
    if (Matches(known, argument)) return known.Asks;
  }
  return std::nullopt;
}

// After the quiet switch, a word that would be a switch first.
bool NoLogPath(const std::string& argument) {
  return SwitchAsks(argument).has_value() || argument.starts_with('-');
}

}  // namespace

Request ReadCommandLine(std::span<const std::string> arguments) {
  if (arguments.empty()) return Request::NormalRun;
  if (std::optional<Request> asks = SwitchAsks(arguments[0])) {
    if (*asks == Request::QuietRun && arguments.size() > 1 && NoLogPath(arguments[1])) {
      return Request::UsageError;
    }
    return *asks;
  }
  return arguments[0].starts_with('-') ? Request::UsageError : Request::NormalRun;
}

std::span<const std::string> LogArguments(Request request, std::span<const std::string> arguments) {
  return request == Request::QuietRun ? arguments.subspan(1) : arguments;
}

std::string UsageErrorLine(std::span<const std::string> arguments) {
  constexpr std::string_view HELP = " (zorvand --help lists the forms of the command line)";
  if (SwitchAsks(arguments[0]) == Request::QuietRun) {
    return "ZORVAND: " + arguments[0] + " goes alone or before the logs to read, not before " +
           arguments[1] + std::string(HELP);
  }
  return "ZORVAND: unknown option " + arguments[0] + std::string(HELP);
}

}  // namespace zorvand::app
