#include "platform/range_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"
#include "platform/line_reader.h"

namespace zorvand::platform {
namespace {

// Reads until Read returns 0; a step that does not divide the part's length makes the last read a
// short one.
std::string ReadWhole(InputFile& file, std::size_t step) {
  std::string text;
  std::string buffer(step, '\0');
  while (std::size_t got = file.Read(buffer)) text.append(buffer.data(), got);
  return text;
}

TEST(RangeFileTest, ReadsItsPartOnlyWithoutMovingTheFile) {
  FakePlatform os;
  os.AddFile("RA.LOG", "0123456789abcdef");
  auto file = os.Open("RA.LOG", Access::Read);
  RangeFile middle(*file, 4, 10);
  RangeFile tail(*file, 12, RangeFile::TO_THE_END);
  RangeFile past(*file, 20, RangeFile::TO_THE_END);
  EXPECT_EQ(ReadWhole(middle, 4), "456789");
  EXPECT_EQ(ReadWhole(tail, 3), "cdef");
  EXPECT_EQ(ReadWhole(past, 3), "");
  EXPECT_EQ(ReadWhole(*file, 5), "0123456789abcdef");  // Read's place is its own
}

// A reader of a part looks past its end at an offset from its start, as
// it must to tell whether a Ctrl-Z ends the file's text.
TEST(RangeFileTest, ReadsAtAnOffsetPastItsEnd) {
  FakePlatform os;
  os.AddFile("RA.LOG", "0123456789abcdef");
  auto file = os.Open("RA.LOG", Access::Read);
  RangeFile middle(*file, 4, 10);
  std::string buffer(8, '\0');
  ASSERT_TRUE(middle.CanReadAt());
  EXPECT_EQ(buffer.substr(0, middle.ReadAt(4, buffer)), "89abcdef");
  EXPECT_EQ(middle.ReadAt(12, buffer), 0u);
  EXPECT_EQ(ReadWhole(middle, 4), "456789");  // Read still ends at the part's end
}

TEST(RangeFileTest, FindsTheLineStartAfterTheNextLineFeed) {
  // The line feeds lie at offsets 2, 5 and 9009, so the starts after them are 3, 6 and 9010; the
  // carriage return at 6 belongs to the line that starts there.
  std::string text = "a\r\nbb\n\rcc" + std::string(9000, 'x') + "\nend";
  FakePlatform os;
  os.AddFile("RA.LOG", text);
  auto file = os.Open("RA.LOG", Access::Read);
  static const struct {
    std::uint64_t from;
    std::optional<std::uint64_t> start;
  } cases[] = {
      {0, 3},
      {2, 3},
      {3, 6},
      {5, 6},
      {6, 6 + 3 + 9000 + 1},  // past a line of 9000, across chunks
      {9010, std::nullopt},   // none in "end"
      {99999, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AfterLineFeed(*file, c.from), c.start) << c.from;
}

// Lines read from a line start after a line feed are the lines a reader of
// the whole file hands out from there, whatever line ends came before.
TEST(RangeFileTest, PartsFromLineStartsHoldTheWholeFilesLines) {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += std::string(i % 7 == 0 ? 300 : 20 + i % 13, static_cast<char>('a' + i % 26));
    // A lone carriage return ends a line too but is never a place to cut, so some parts hold
    // several lines between line feeds.
    text += i % 5 == 0 ? "\r" : i % 3 == 0 ? "\n" : "\r\n";
  }
  FakePlatform os;
  os.AddFile("RA.LOG", text);
  auto file = os.Open("RA.LOG", Access::Read);
  auto linesOf = [](InputFile& part) {
    std::string joined;
    LineReader reader(part, "RA.LOG", 64);
    reader.ForEachLine([&](std::string_view line) { joined += std::string(line) + "|"; });
    return joined;
  };
  std::string whole = linesOf(*file);
  std::string parts;
  std::uint64_t begin = 0;
  for (std::uint64_t nominal = 1000; begin < text.size(); nominal += 1000) {
    // Searching from nominal - 1 lets a line that starts exactly at nominal begin the next part;
    // from nominal itself, the cut would fall one line feed later. With no line feed left, the
    // part runs to the end of the text and the loop stops.
    std::uint64_t end = AfterLineFeed(*file, nominal - 1).value_or(text.size());
    RangeFile part(*file, begin, end);
    parts += linesOf(part);
    begin = end;
  }
  EXPECT_EQ(parts, whole);
}

}  // namespace
}  // namespace zorvand::platform
