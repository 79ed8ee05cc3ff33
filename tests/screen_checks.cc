// The checks of written screens that the tests share.
#include "tests/screen_checks.h"

namespace zorvand::testing {

std::string WithoutEscapes(std::string_view ansi) {
  std::string text;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] != '\x1B') {
      text.push_back(ansi[i]);
      continue;
    }
    // j looks for the letter that ends the sequence: in "\x1B[1;31mHi" it stops at 6, the "m", and
    // the loop goes on at "H". With no such letter, the rest of the text is dropped.
    std::size_t j = i + 1;
    if (j < ansi.size() && ansi[j] == '[') ++j;
    while (j < ansi.size() &&
           !((ansi[j] >= 'A' && ansi[j] <= 'Z') || (ansi[j] >= 'a' && ansi[j] <= 'z')))
      ++j;
    i = j;  // the final letter goes too
  }
  return text;
}

::testing::AssertionResult PlainMatchesAnsi(std::string_view ansi, std::string_view plain,
                                            bool clearScreen) {
  // The stripped text never holds an escape, so the comparison below would fail too; this names
  // the cause.
  if (plain.find('\x1B') != std::string_view::npos) {
    return ::testing::AssertionFailure() << "the plain screen holds an escape character";
  }
  std::string expected = clearScreen ? "\x0C" : "";
  expected += WithoutEscapes(ansi);
  if (expected == plain) return ::testing::AssertionSuccess();
  // If one text is the start of the other, at stops at the shorter length, where substr still
  // works and gives an empty piece.
  std::size_t at = 0;
  while (at < expected.size() && at < plain.size() && expected[at] == plain[at]) ++at;
  return ::testing::AssertionFailure()
         << "the plain screen differs from the ANSI one without escapes at byte " << at
         << "\n  expected: " << ::testing::PrintToString(expected.substr(at, 40))
         << "\n  plain:    " << ::testing::PrintToString(std::string(plain.substr(at, 40)));
}

std::vector<std::string> VisibleLines(std::string_view screen) {
  std::string visible = WithoutEscapes(screen);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only CR LF ends a line: "a\r\n\r\nb" gives "a", "" and "b", while a lone LF stays inside its
  // line.
  for (std::size_t end; (end = visible.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(visible.substr(start, end - start));
  }
  // After a closing CR LF start equals the size, so no empty line is added.
  if (start < visible.size()) lines.push_back(visible.substr(start));
  return lines;
}

}  // namespace zorvand::testing
