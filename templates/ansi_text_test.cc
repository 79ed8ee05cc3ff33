// The end of an ANSI editor's file, the escape sequences and the plain text.
#include "templates/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::templates {
namespace {

// 7 + 121 = 128 bytes, the record's full size. Sauce(200) writes a count above 127, which has to
// be read back as unsigned.
std::string Sauce(int comments) {
  std::string record = "SAUCE00" + std::string(121, ' ');
  record[104] = static_cast<char>(comments);
  return record;
}

TEST(AnsiTextTest, TheTextBeforeACtrlZAndTheSauceRecord) {
  // Two lines of 64 bytes after the 5 of "COMNT": a block of 133 bytes that fits only a count of
  // 2. With Sauce(0) the byte before the record is a 'd', not a Ctrl-Z, so nothing is cut.
  const std::string comments = "COMNT" + std::string(64, 'c') + std::string(64, 'd');
  static const struct {
    const char* label;
    std::string file;
    std::string text;
  } cases[] = {
      {"no end to leave out", "ab\r\n", "ab\r\n"},
      {"a trailing Ctrl-Z", "ab\r\n\x1A", "ab\r\n"},
      {"Ctrl-Z and the record", "ab\x1A" + Sauce(0), "ab"},
      {"Ctrl-Z, two comment lines and the record", "ab\x1A" + comments + Sauce(2), "ab"},
      {"a record without its Ctrl-Z is text", "ab" + Sauce(0), "ab" + Sauce(0)},
      {"a Ctrl-Z with more after it is text",
       "a\x1A"
       "b",
       "a\x1A"
       "b"},
      {"comments the record does not count are text", "ab\x1A" + comments + Sauce(0),
       "ab\x1A" + comments + Sauce(0)},
      {"a record that counts more comments than there are", "ab\x1A" + Sauce(200), "ab"},
      {"only the record", Sauce(0), Sauce(0)},
      {"only a Ctrl-Z", "\x1A", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TemplateText(c.file), c.text) << c.label;
}

TEST(AnsiTextTest, EscapeSequencesAndTheirColumns) {
  static const struct {
    std::string text;
    std::size_t length;  // of the sequence at its start
    int forward;
  } cases[] = {
      {"\x1B[1;34mx", 7, 0},
      {"\x1B[12Cx", 5, 12},
      {"\x1B[Cx", 3, 1},
      {"\x1B[0Cx", 4, 1},
      {"\x1B[999Cx", 6, 80},
      {"\x1B[2Jx", 4, 0},
      {"\x1B[1;3", 5, 0},
      {"\x1B"
       "x",
       1, 0},
      {"\x1B[1\x01m", 3, 0},
      {"\x1B[5@x", 4, 0},
  };
  for (const auto& c : cases) {
    std::size_t length = EscapeLength(c.text);
    // Printed without the leading ESC, so that a failure does not send a live sequence to the
    // terminal.
    EXPECT_EQ(length, c.length) << c.text.substr(1);
    EXPECT_EQ(ColumnsForward(c.text.substr(0, length)), c.forward) << c.text.substr(1);
  }
  // Two for "ab", three for ESC[3C and one for "c" make 6.
  EXPECT_EQ(VisibleColumns("\x1B[1;31mab\x1B[3Cc\x1B[2J"), 6);
  // The literal is split so that the d is not read as a digit of the hex escape. That ESC goes
  // alone and the d stays; the unfinished ESC[1 goes whole.
  EXPECT_EQ(WithoutAnsiCodes("\x1B[1;31mab\x1B[3Cc\x1B[2J\x1B"
                             "d\x1B[1"),
            "ab   cd");
}

}  // namespace
}  // namespace zorvand::templates
