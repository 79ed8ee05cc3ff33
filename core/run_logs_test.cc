/*
 * Checks the order and number of logs by what RunLogs returns, first for settings filled by hand,
 * then after UseLogsGiven has replaced them. Both tests compare through Logs, which turns the
 * views into strings.
 */
#include "core/run_logs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvand::core {
namespace {

std::vector<std::string> Logs(const RunSettings& settings) {
  std::vector<std::string> logs;
  for (std::string_view log : RunLogs(settings)) logs.emplace_back(log);
  return logs;
}

TEST(RunLogsTest, TheConfiguredLogsInTheirOrder) {
  RunSettings settings;
  settings.LogFile = "C:\\RA\\RA.LOG";
  EXPECT_EQ(Logs(settings), std::vector<std::string>{"C:\\RA\\RA.LOG"});
  settings.NodeLogs = {"C:\\RA\\NODE2\\RA.LOG", "C:\\RA\\NODE3\\RA.LOG"};
  EXPECT_EQ(Logs(settings), (std::vector<std::string>{"C:\\RA\\RA.LOG", "C:\\RA\\NODE2\\RA.LOG",
                                                      "C:\\RA\\NODE3\\RA.LOG"}));
}

// The command line's logs replace every configured one, however many it
// names, and are kept as typed, up to the most a run reads.
TEST(RunLogsTest, TheLogsGivenReplaceTheConfiguredOnes) {
  std::vector<std::string> many;
  // Forty paths exceed the 33 a run reads, so the third case expects node1 as LogFile and node2 to
  // node33 as node logs.
  for (int node = 1; node <= 40; ++node) many.push_back("d:\\logs\\node" + std::to_string(node));
  const struct {
    const char* label;
    std::vector<std::string> given;
    std::vector<std::string> read;
  } cases[] = {
      {"one", {"d:\\old.log"}, {"d:\\old.log"}},
      {"two", {"a.log", "b.log"}, {"a.log", "b.log"}},
      {"40", many, std::vector<std::string>(many.begin(), many.begin() + 33)},
  };
  for (const auto& c : cases) {
    RunSettings settings;
    settings.LogFile = "C:\\RA\\RA.LOG";
    // Two node logs stand here so that the case with one path shows them removed, not left behind
    // it.
    settings.NodeLogs = {"C:\\RA\\NODE2\\RA.LOG", "C:\\RA\\NODE3\\RA.LOG"};
    UseLogsGiven(settings, c.given);
    EXPECT_EQ(Logs(settings), c.read) << c.label;
  }
}

}  // namespace
}  // namespace zorvand::core
