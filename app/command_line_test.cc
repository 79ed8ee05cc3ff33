/*
 * Pins down which request the first argument makes, which arguments are then read as logs, and
 * what a usage error says. The first test runs ReadCommandLine over a table of argument lists; the
 * other two call LogArguments and UsageErrorLine directly, without asking ReadCommandLine first.
 * All three functions work on strings alone, so no platform is set up.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvand::app {
namespace {

TEST(CommandLineTest, FirstArgumentDecides) {
  // "/i" is put in upper case, equals "/I" and initialises whatever follows it. "-Q" is compared
  // as it stands, fits no switch and, starting with "-", is a usage error. "/IX" fits none either,
  // but without a "-" it is taken for a log path.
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
      // Quiet, alone or before the logs to read, and before nothing else.
      {{"-q"}, Request::QuietRun},
      {{"--quiet"}, Request::QuietRun},
      {{"/q"}, Request::QuietRun},
      {{"/Q", "C:\\RA\\RA.LOG", "/srv/bbs/node2.log"}, Request::QuietRun},
      {{"-q", "./-week.log"}, Request::QuietRun},
      {{"-Q"}, Request::UsageError},
      {{"--QUIET"}, Request::UsageError},
      {{"-q", "/I"}, Request::UsageError},
      {{"-q", "/j"}, Request::UsageError},
      {{"-q", "--help"}, Request::UsageError},
      {{"-q", "-q"}, Request::UsageError},
      {{"-q", "-week.log"}, Request::UsageError},
      {{"--check"}, Request::Check},
      {{"/c"}, Request::Check},
      {{"/C", "EXTRA"}, Request::Check},
      {{"--CHECK"}, Request::UsageError},
      {{"-c"}, Request::UsageError},
      {{"C:\\RA\\RA.LOG", "-q"}, Request::NormalRun},
  };
  for (const auto& c : cases) {
    std::string label;
    // The brackets show where one argument ends: "-q" before "/I" is labelled [-q][/I], and the
    // empty list has an empty label.
    for (const std::string& word : c.arguments) label += "[" + word + "]";
    EXPECT_EQ(ReadCommandLine(c.arguments), c.expected) << label;
  }
}

TEST(CommandLineTest, AQuietRunReadsTheLogsAfterTheSwitch) {
  const std::vector<std::string> quiet = {"-q", "C:\\RA\\RA.LOG", "NODE2.LOG"};
  // The span only views the strings of quiet, which must outlive it; it is copied to a vector
  // below because a span has no ==.
  std::span<const std::string> logs = LogArguments(Request::QuietRun, quiet);
  EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.end()),
            (std::vector<std::string>{"C:\\RA\\RA.LOG", "NODE2.LOG"}));
  const std::vector<std::string> normal = {"C:\\RA\\RA.LOG"};
  EXPECT_EQ(LogArguments(Request::NormalRun, normal).size(), 1u);
  // A switch alone leaves an empty span, on which RunSequence keeps the configured logs.
  EXPECT_TRUE(LogArguments(Request::QuietRun, std::vector<std::string>{"/Q"}).empty());
}

TEST(CommandLineTest, AUsageErrorSaysWhatWasWrong) {
  EXPECT_EQ(UsageErrorLine(std::vector<std::string>{"-x"}),
            "ZORVAND: unknown option -x (zorvand --help lists the forms of the command line)");
  // With a quiet switch first, the line names the second argument too, so the list must hold at
  // least two.
  EXPECT_EQ(UsageErrorLine(std::vector<std::string>{"-q", "/I"}),
            "ZORVAND: -q goes alone or before the logs to read, not before /I (zorvand --help "
            "lists the forms of the command line)");
}

}  // namespace
}  // namespace zorvand::app
