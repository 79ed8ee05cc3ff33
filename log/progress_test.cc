#include "log/progress.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/fake_platform.h"

namespace zorvand::log {
namespace {

// The marks the console row shows: each backspace, space, backspace takes
// the last mark away again.
std::string Row(const std::string& output) {
  std::string row;
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.compare(at, 3, "\b \b") == 0) {
      EXPECT_FALSE(row.empty()) << "erased past the first mark at byte " << at;
      if (!row.empty()) row.pop_back();
      at += 2;
    } else {
      row.push_back(output[at]);
    }
  }
  return row;
}

// The row after the scan's first mark and one step per line.
std::string RowAfter(int lines, char mark = '.') {
  platform::FakeConsole console;
  console.Write(".");
  ProgressIndicator progress;
  for (int line = 0; line < lines; ++line) ProgressStep(progress, mark, console);
  return Row(console.Output);
}

TEST(ProgressTest, RowGrowsShrinksAndGrowsAgain) {
  static const struct {
    int lines;
    std::size_t marks;
  } cases[] = {
      {0, 1},   {1, 2},   {59, 60}, {60, 61},  {61, 61},  {62, 60}, {100, 22}, {121, 1},
      {122, 0}, {123, 1}, {130, 8}, {183, 61}, {184, 61}, {244, 1}, {245, 0},  {246, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowAfter(c.lines), std::string(c.marks, '.')) << "after line " << c.lines;
  }
}

// One cycle in bytes: 60 marks, a 61st written and erased at once, 61 more
// erasures, then the first mark of the next cycle.
TEST(ProgressTest, OneCycleInBytes) {
  platform::FakeConsole console;
  ProgressIndicator progress;
  for (int line = 1; line <= 123; ++line) ProgressStep(progress, 'o', console);
  std::string erasures;
  for (int i = 0; i < 62; ++i) erasures += "\b \b";
  EXPECT_EQ(console.Output, std::string(61, 'o') + erasures + "o");
  EXPECT_EQ(progress.ProgressCount, 0);
  EXPECT_FALSE(progress.ProgressErasing);
}

TEST(ProgressTest, WritesTheMarkItIsGiven) {
  platform::FakeConsole console;
  ProgressIndicator progress;
  for (char mark : std::string("..oo.o")) ProgressStep(progress, mark, console);
  EXPECT_EQ(console.Output, "..oo.o");
}

// Runs of steps of every length from every state of the row, each with a
// mark of its own, against one step at a time.
TEST(ProgressTest, StepsInRunsWriteWhatStepsOneByOneWrite) {
  std::mt19937 random(20261220);
  platform::FakeConsole oneByOne;
  platform::FakeConsole inRuns;
  ProgressIndicator single;
  ProgressIndicator runs;
  for (int round = 0; round < 3000; ++round) {
    char mark = ".o"[random() % 2];
    auto steps = static_cast<std::uint32_t>(random() % 3 == 0 ? random() % 400 : random() % 8);
    for (std::uint32_t i = 0; i < steps; ++i) ProgressStep(single, mark, oneByOne);
    ProgressSteps(runs, mark, steps, inRuns);
    ASSERT_EQ(inRuns.Output, oneByOne.Output) << "round " << round;
    ASSERT_EQ(runs.ProgressCount, single.ProgressCount) << "round " << round;
    ASSERT_EQ(runs.ProgressErasing, single.ProgressErasing) << "round " << round;
  }
}

}  // namespace
}  // namespace zorvand::log
