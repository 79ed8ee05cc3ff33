#include "platform/line_reader.h"

#include <gtest/gtest.h>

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

TEST(LineReaderTest, FindLineEndFindsEachLineEndInEveryPosition) {
  for (char end : {'\r', '\n', '\x1A'}) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text(20, 'a');
      text[at] = end;
      EXPECT_EQ(FindLineEnd(text.data(), text.data() + text.size()) - text.data(),
                static_cast<long>(at))
          << "line end " << int(end) << " at " << at;
    }
  }
  std::string none(19, 'b');
  EXPECT_EQ(FindLineEnd(none.data(), none.data() + none.size()), none.data() + none.size());
}

}  // namespace
}  // namespace zorvand::platform
