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
      {"tab and high bytes are text", "a\tb\xFE\r\n", "a\tb\xFE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(c.text), c.lines) << c.name;
    // The same through a buffer so small that every line crosses a refill.
    EXPECT_EQ(LinesOf(c.text, 3), c.lines) << c.name << " (small buffer)";
  }
}

// A Ctrl-Z ends the text only where nothing but Ctrl-Z, CR and LF follows
// it; one that opens a line is left out of it; any other is text. Each case
// is read through every buffer size up to past its length, so that a
// Ctrl-Z falls on each edge of a refill, and a look past it for what
// follows crosses one, and through buffers of 63 to 65 bytes for the
// cases whose lines reach the 64-byte blocks of line ends.
TEST(LineReaderTest, CtrlZEndsTheTextOnlyAtItsEnd) {
  const std::string longLine(62, 'x');
  static const struct {
    const char* name;
    std::string text;
    std::string lines;
    bool endedAtCtrlZ;
  } cases[] = {
      {"at the end", "one\r\ntwo\r\n\x1A", "one|two", true},
      {"after the last line", "one\r\ntwo\x1A", "one|two", true},
      {"two, then cr lf, at the end", "one\r\ntwo\r\n\x1A\x1A\r\n", "one|two", true},
      {"then only cr lf and another", "one\r\n\x1A\r\n\r\n\x1A", "one", true},
      {"alone", "\x1A", "", true},
      {"after a lone cr", "one\r\x1A", "one", true},
      {"cr lf ctrl-z, then more lines", "one\r\n\x1Atwo\r\nthree\r\n", "one|two|three", false},
      {"several opening a line", "one\r\n\x1A\x1A\x1Atwo\r\n", "one|two", false},
      {"opening an empty line", "one\r\n\x1A\r\ntwo\r\n", "one||two", false},
      {"opening a line after a lone cr", "one\r\x1Atwo", "one|two", false},
      {"inside a line", "a\x1A\x0B b\r\nc\r\n", "a\x1A\x0B b|c", false},
      {"ending a line with more after it", "one\x1A\r\ntwo", "one\x1A|two", false},
      {"inside a line, the text ended later",
       "a\x1A"
       "b\r\n\x1A\r\n",
       "a\x1A"
       "b",
       true},
      {"after text in a line, then only line ends and text",
       "ab\x1A\x1A\r\n\r\n\x1A"
       "c",
       "ab\x1A\x1A||c", false},
      {"inside a line at a block's edge", longLine + "\r\n" + longLine + "\x1A" + longLine + "\r\n",
       longLine + "|" + longLine + "\x1A" + longLine, false},
      {"opening a line at a block's edge", longLine + "\r\n\x1A" + longLine + "\r\n",
       longLine + "|" + longLine, false},
      {"ending the text at a block's edge", longLine + "\r\n" + longLine + "\x1A\r\n",
       longLine + "|" + longLine, true},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> buffers = {63, 64, 65, 4096};
    for (std::size_t size = 1; size <= c.text.size() + 1 && size < 40; ++size)
      buffers.push_back(size);
    for (std::size_t buffer : buffers) {
      FakePlatform os;
      os.AddFile("T.TXT", c.text);
      auto file = os.Open("T.TXT", Access::Read);
      LineReader reader(*file, "T.TXT", buffer);
      std::string joined;
      reader.ForEachLine([&](std::string_view line) { joined += std::string(line) + "|"; });
      if (!joined.empty()) joined.pop_back();
      EXPECT_EQ(joined, c.lines) << c.name << ", buffer " << buffer;
      EXPECT_EQ(LinesOf(c.text, buffer), c.lines) << c.name << ", buffer " << buffer << ", Next";
      EXPECT_EQ(reader.EndedAtCtrlZ(), c.endedAtCtrlZ) << c.name << ", buffer " << buffer;
    }
  }
}

// What follows a Ctrl-Z is read ahead once: the Ctrl-Z bytes that open
// the lines after it are known to be text without a look of their own, and
// what a look has read is not read again to look once more.
TEST(LineReaderTest, LooksPastACtrlZOnlyOnce) {
  std::string stretch;
  for (int i = 0; i < 2000; ++i) stretch += "\x1A\r\n";
  static const struct {
    const char* name;
    std::string text;
    std::size_t lines;
    std::size_t reads;
  } cases[] = {
      // 95 reads of 64 bytes and the end, and two of 4 KB from the first
      // Ctrl-Z up to "two".
      {"lines opened by ctrl-z", "one\x1A\r\n" + stretch + "two\r\n", 2002, 95 + 2},
      // One read up to the first Ctrl-Z, and the rest of the file read
      // once to find that it holds only line ends (4 KB, the rest, the end).
      {"no line after the ctrl-z", "one\r\n" + stretch, 1, 1 + 3},
  };
  for (const auto& c : cases) {
    FakePlatform os;
    os.AddFile("T.TXT", c.text);
    auto file = os.Open("T.TXT", Access::Read);
    LineReader reader(*file, "T.TXT", 64);
    std::size_t lines = 0;
    reader.ForEachLine([&](std::string_view) { ++lines; });
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(os.ReadFrom.size(), c.reads) << c.name;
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
       false},
      {"on\x1A"
       "e",
       false},
      {"one\r\x1A", true},
      {"one\r\n\x1A\r\n\x1A", true},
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

// The lines of a text by a plain reading of the rules, joined by "|": the
// text ends at the first Ctrl-Z of the line ends that close the file, and
// a line drops the Ctrl-Z bytes that open it.
std::string PlainLines(const std::string& text) {
  std::size_t closing = text.find_last_not_of("\r\n\x1A");
  std::size_t end = text.find('\x1A', closing == std::string::npos ? 0 : closing + 1);
  const std::string body = text.substr(0, end);
  std::string joined;
  std::size_t at = 0;
  bool first = true;
  while (at < body.size()) {
    std::size_t stop = body.find_first_of("\r\n", at);
    if (stop == std::string::npos) stop = body.size();
    std::string line = body.substr(at, stop - at);
    line.erase(0, line.find_first_not_of('\x1A'));
    if (!first) joined += "|";
    joined += line.substr(0, MAX_LINE_LENGTH);
    first = false;
    if (stop == body.size()) break;
    if (body[stop] == '\r' && stop + 1 < body.size() && body[stop + 1] == '\n') ++stop;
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
  // Ctrl-Z bytes inside lines, opening them, and closing the text.
  const std::string ctrlZs[] = {"\x1A", "\x1A\x0B", "\r\n\x1A", "\x1A\x1A\r\n", "\r\n\x1A\r\n"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::size_t length = random() % 2000;
    while (text.size() < length) text += pieces[random() % std::size(pieces)];
    for (int n = static_cast<int>(random() % 4); n > 0; --n) {
      text.insert(random() % (text.size() + 1), ctrlZs[random() % std::size(ctrlZs)]);
    }
    if (random() % 4 == 0) text += ctrlZs[random() % std::size(ctrlZs)];
    std::string expected = PlainLines(text);
    for (std::size_t buffer : {1, 2, 63, 64, 65, 127, 128, 200, 4096}) {
      ASSERT_EQ(LinesOf(text, buffer), expected) << "round " << round << ", buffer " << buffer;
      ASSERT_EQ(LinesVisited(text, buffer), expected)
          << "round " << round << ", buffer " << buffer << ", visited";
    }
  }
}

// Where each line starts in the file and where the text ends, the same
// whatever the buffer and through Next or ForEachLine: what a reading that
// stops at a line needs to start again there.
TEST(LineReaderTest, TellsWhereEachLineStartsAndTheTextEnds) {
  static const struct {
    const char* name;
    std::string text;
    std::vector<std::uint64_t> starts;
    std::uint64_t textEnd;
  } cases[] = {
      {"cr lf", "ab\r\ncd\r\n", {0, 4}, 8},
      {"cr, lf, an empty line", "ab\rcd\n\n", {0, 3, 6}, 7},
      {"no final line end", "ab\r\ncd", {0, 4}, 6},
      {"a final carriage return", "ab\r\ncd\r", {0, 4}, 7},
      {"a Ctrl-Z that opens a line and ends the text", "ab\r\n\x1A", {0}, 4},
      {"a Ctrl-Z that ends a line and the text", "ab\x1A\r\n", {0}, 2},
      {"Ctrl-Z bytes that open a line are passed over",
       "\x1A\x1A"
       "ab\r\n",
       {2},
       6},
      {"a long line", std::string(300, 'L') + "\r\nx", {0, 302}, 303},
      {"an empty file", "", {}, 0},
  };
  for (const auto& c : cases) {
    for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                   std::size_t{64}, LineReader::DEFAULT_BUFFER_SIZE}) {
      for (bool visiting : {false, true}) {
        FakePlatform os;
        os.AddFile("T.TXT", c.text);
        auto file = os.Open("T.TXT", Access::Read);
        LineReader reader(*file, "T.TXT", bufferSize);
        std::vector<std::uint64_t> starts;
        if (visiting) {
          reader.ForEachLine(
              [&](std::string_view line) { starts.push_back(reader.OffsetOf(line)); });
        } else {
          std::string_view line;
          while (reader.Next(line)) starts.push_back(reader.OffsetOf(line));
        }
        std::string label = std::string(c.name) + ", buffer " + std::to_string(bufferSize) +
                            (visiting ? ", visiting" : "");
        EXPECT_EQ(starts, c.starts) << label;
        EXPECT_EQ(reader.TextEnd(), c.textEnd) << label;
      }
    }
  }
}

}  // namespace
}  // namespace zorvand::platform
