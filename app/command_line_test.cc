/*
 * Checks ReadCommandLine against a table of argument lists and the Request each must give. The
 * rows cover the empty list, the known switches, near misses of them, and second arguments that
 * must not change the answer.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvand::app {
namespace {

// Case is the main thing the rows tell apart: "/i" is accepted as "/I", while "--JSON" and "-H"
// are usage errors.
TEST(CommandLineTest, FirstArgumentDecides) {
  static const struct {
    std::vector<std::string> arguments;
    Request expected;
  } cases[] = {
      {{}, Request::NormalRun},
      {{"C:\\RA\\RA.LOG"}, Request::NormalRun},
      {{"/srv/bbs/ra.log"}, Request::NormalRun},
      {{"./-week.log"}, Request::NormalRun},
      {{"/I"}, Request::Initialise},
      {{"/i", "EXTRA"}, Request::Initialise},
      {{"/IX"}, Request::NormalRun},  // a host path, as it always was
      {{"--help"}, Request::Help},
      {{"-h"}, Request::Help},
      {{"-?"}, Request::Help},
      {{"/?"}, Request::Help},
      {{"--version"}, Request::Version},
      {{"-V"}, Request::Version},
      {{"/J"}, Request::Export},
      {{"/j", "EXTRA"}, Request::Export},
      {{"--json"}, Request::Export},
      {{"--JSON"}, Request::UsageError},
      {{"-j"}, Request::UsageError},
      {{"/JSON"}, Request::NormalRun},
      {{"--help", "/I"}, Request::Help},
      {{"C:\\RA\\RA.LOG", "--help"}, Request::NormalRun},
      // Linux switches are matched exactly; anything else with "-" is refused.
      {{"-v"}, Request::UsageError},
      {{"-H"}, Request::UsageError},
      {{"--HELP"}, Request::UsageError},
      {{"--helpme"}, Request::UsageError},
      {{"-"}, Request::UsageError},
      {{"--"}, Request::UsageError},
      {{"-week.log"}, Request::UsageError},
  };
  for (const auto& c : cases) {
    std::string label;
    // Brackets keep the words apart in a failure message: {"/i", "EXTRA"} prints as [/i][EXTRA],
    // and the empty list as nothing.
    for (const std::string& word : c.arguments) label += "[" + word + "]";
    EXPECT_EQ(ReadCommandLine(c.arguments), c.expected) << label;
  }
}

}  // namespace
}  // namespace zorvand::app
