#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace zorvand::platform {
namespace {

// The lines of a text, joined by "|", read through a buffer of the given size.
std::string LinesOf(const std::string& text, std::size_t bufferSize = 4096) {
  FakePlatform os;
  os.AddFile("T.TXT", text);
  auto file = os.Open("T.TXT", Access::Read);
  LineReader reader(*file, "T.TXT", bufferSize);
  std::string joined;
  std::string_view line;
  bool first = true;
  while (reader.Next(line)) {
    if (!first) joined += "|";
    joined += std::string(line);
    first = false;
  }
  return joined;
}

// The same through ForEachLine.
std::string LinesVisited(const std::string& text, std::size_t bufferSize) {
  FakePlatform os;
  os.AddFile("T.TXT", text);
  auto file = os.Open("T.TXT", Access::Read);
  LineReader reader(*file, "T.TXT", bufferSize);
  std::string joined;
  bool first = true;
  reader.ForEachLine([&](std::string_view line) {
    if (!first) joined += "|";
    joined += std::string(line);
    first = false;
  });
  return joined;
}

TEST(LineReaderTest, LineEnds) {
  static const struct {
    const char* name;
    std::string text;
    std::string lines;
  } cases[] = {
      {"empty file", "", ""},
      {"cr lf", "one\r\ntwo\r\n", "one|two"},
      {"cr alone", "one\rtwo\r", "one|two"},
      {"lf alone", "one\ntwo\n", "one|two"},
      {"no final line end", "one\r\ntwo", "one|two"},
      {"empty lines stay", "one\r\n\r\n\r\ntwo\r\n", "one|||two"},
      {"lf cr is two line ends", "one\n\rtwo", "one||two"},
      {"ctrl-z ends the file", "one\r\n\x1Atwo\r\n", "one"},
      {"text before ctrl-z is a line", "one\r\ntw\x1Ao\r\n", "one|tw"},
      {"ctrl-z alone", "\x1A", ""},
      {"ctrl-z after cr", "one\r\x1A", "one"},
      {"tab and high bytes are text", "a\tb\xFE\r\n", "a\tb\xFE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(c.text), c.lines) << c.name;
    // The same through a buffer so small that every line crosses a refill.
    EXPECT_EQ(LinesOf(c.text, 3), c.lines) << c.name << " (small buffer)";
  }
}

TEST(LineReaderTest, TellsWhetherACtrlZEndedTheText) {
  static const struct {
    std::string text;
    bool ctrlZ;
  } cases[] = {
      {"one\r\ntwo\r\n", false},
      {"one\r\n\x1A"
       "two",
       true},
      {"on\x1A"
       "e",
       true},
      {"one\r\x1A", true},
      {"", false},
      {"one", false},
  };
  for (const auto& c : cases) {
    for (std::size_t buffer : {4096, 2}) {
      FakePlatform os;
      os.AddFile("T.TXT", c.text);
      auto file = os.Open("T.TXT", Access::Read);
      LineReader reader(*file, "T.TXT", buffer);
      reader.ForEachLine([](std::string_view) {});
      EXPECT_EQ(reader.EndedAtCtrlZ(), c.ctrlZ) << c.text << ", buffer " << buffer;
    }
  }
}

TEST(LineReaderTest, KeepsTheFirst255CharactersOfALongLine) {
  std::string longLine(300, 'x');
  longLine[254] = 'E';
  longLine[255] = 'Z';
  for (std::size_t buffer : {4096, 7, 256}) {
    std::string lines = LinesOf(longLine + "\r\nnext\r\n", buffer);
    EXPECT_EQ(lines, std::string(254, 'x') + "E|next") << "buffer " << buffer;
  }
}

TEST(LineReaderTest, CrLfSplitAcrossARefillIsOneLineEnd) {
  // "ab\r" fills the buffer exactly; the line feed comes with the next read.
  EXPECT_EQ(LinesOf("ab\r\ncd\r\n", 3), "ab|cd");
  EXPECT_EQ(LinesOf("ab\r\n", 3), "ab");
}

// The lines of a text by a plain reading of the rules, joined by "|".
std::string PlainLines(const std::string& text) {
  std::string joined;
  std::size_t at = 0;
  bool first = true;
  while (at < text.size() && text[at] != '\x1A') {
    std::size_t stop = text.find_first_of(std::string("\r\n\x1A", 3), at);
    if (stop == std::string::npos) stop = text.size();
    if (!first) joined += "|";
    joined += text.substr(at, std::min<std::size_t>(stop - at, MAX_LINE_LENGTH));
    first = false;
    if (stop == text.size() || text[stop] == '\x1A') break;
    if (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ++stop;
    at = stop + 1;
  }
  return joined;
}

// Random texts of short and long lines with every kind of line end, read
// through buffers of sizes around the 64-byte blocks in which line ends are
// found, so that line ends and CR LF pairs fall on every edge.
TEST(LineReaderTest, AgreesWithAPlainReading) {
  std::mt19937 random(20261220);
  const std::string pieces[] = {"a",
                                "Exec door TW2002",
                                " ",
                                "\r\n",
                                "\r",
                                "\n",
                                "\xFE\t",
                                std::string(70, 'x'),
                                std::string(300, 'y'),
                                "\r\n\r\n"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::size_t length = random() % 2000;
    while (text.size() < length) text += pieces[random() % std::size(pieces)];
    if (random() % 4 == 0) text.insert(text.begin() + random() % (text.size() + 1), '\x1A');
    std::string expected = PlainLines(text);
    for (std::size_t buffer : {1, 2, 63, 64, 65, 127, 128, 200, 4096}) {
      ASSERT_EQ(LinesOf(text, buffer), expected) << "round " << round << ", buffer " << buffer;
      ASSERT_EQ(LinesVisited(text, buffer), expected)
          << "round " << round << ", buffer " << buffer << ", visited";
    }
  }
}

}  // namespace
}  // namespace zorvand::platform
