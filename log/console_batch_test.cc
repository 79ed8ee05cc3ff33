/*
 * Checks that batching changes neither the text nor its order, and that it saves writes. A console
 * that records its output stands beneath the batch, so each test can compare what has arrived at a
 * given moment with what was written.
 */
#include "log/console_batch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace zorvand::log {
namespace {

// Counts the writes that reach the console beneath.
class CountingConsole : public platform::FakeConsole {
 public:
  void Write(std::string_view text) override {
    ++Writes;
    FakeConsole::Write(text);
  }
  int Writes = 0;
};

TEST(ConsoleBatchTest, PassesEverythingOnInOrder) {
  static const struct {
    const char* name;
    int marks;
    const char* mark;
  } cases[] = {
      {"nothing", 0, "."},
      {"less than a block", 10, "o"},
      {"exactly a block", 128, "."},
      {"blocks and a rest", 1000, "\b \b"},
  };
  for (const auto& c : cases) {
    CountingConsole console;
    std::string expected;
    {
      ConsoleBatch batch(console);
      for (int i = 0; i < c.marks; ++i) {
        batch.Write(c.mark);
        expected += c.mark;
      }
      batch.PassOn();
      EXPECT_EQ(console.Output, expected) << c.name;
      // 1000 erasures of three bytes make 3000 bytes, which allows 1 + 46 = 47 writes; passing
      // each mark on by itself would take 1000.
      EXPECT_LE(console.Writes, 1 + static_cast<int>(expected.size() / 64)) << c.name;
      batch.Write("tail");
    }
    EXPECT_EQ(console.Output, expected + "tail") << c.name << ": the rest on destruction";
  }
}

// The 300 characters exceed SHORT_TEXT but fit the block, so WriteAnyText gathers them too. The
// batch is still alive at the checks, so it is WriteErrorLine that has passed the text on.
TEST(ConsoleBatchTest, LongTextAndErrorLinesKeepTheirPlace) {
  platform::FakeConsole console;
  ConsoleBatch batch(console);
  batch.Write("..");
  batch.Write(std::string(300, 'x'));
  batch.Write("o");
  batch.WriteErrorLine("ZORVAND: I/O error 100");
  EXPECT_EQ(console.Output, ".." + std::string(300, 'x') + "o");
  EXPECT_EQ(console.Errors, "ZORVAND: I/O error 100\n");
}

}  // namespace
}  // namespace zorvand::log
