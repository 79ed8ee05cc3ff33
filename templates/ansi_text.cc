/*
 * Finds where the text of an ANSI file stops, and measures or strips the escape sequences in it.
 * TemplateText cuts off the Ctrl-Z and the SAUCE record that SauceStart locates. VisibleColumns
 * and WithoutAnsiCodes walk text the same way: at each ESC, EscapeLength gives the step and
 * ColumnsForward the columns, so both agree on a line's width. No state is kept; TemplateText
 * returns a view into its argument, whose bytes must outlive it.
 */
#include "templates/ansi_text.h"

#include <algorithm>

namespace zorvand::templates {
namespace {

constexpr char ESCAPE = '\x1B';
constexpr char CTRL_Z = '\x1A';
constexpr std::size_t SAUCE_SIZE = 128;
// Where the record counts its comment lines, each 64 bytes, in a block
// after "COMNT".
constexpr std::size_t SAUCE_COMMENTS_AT = 104;
constexpr std::size_t COMMENT_LINE_SIZE = 64;

// Where the SAUCE record at the end of file begins, with its comment block,
// or the file's size when there is none.
std::size_t SauceStart(std::string_view file) {
  if (file.size() < SAUCE_SIZE) return file.size();
  std::size_t start = file.size() - SAUCE_SIZE;
  if (file.substr(start, 5) != "SAUCE") return file.size();
  // The cast keeps a count above 127 positive; as a negative char it would become a huge size.
  std::size_t comments = static_cast<unsigned char>(file[start + SAUCE_COMMENTS_AT]);
  std::size_t block = 5 + COMMENT_LINE_SIZE * comments;
  // Two comment lines make a block of 5 + 64 * 2 = 133 bytes. start >= block keeps the subtraction
  // from wrapping below zero; if a check fails, start stays at the record itself.
  if (comments > 0 && start >= block && file.substr(start - block, 5) == "COMNT") start -= block;
  return start;
}

}  // namespace

std::string_view TemplateText(std::string_view file) {
  std::size_t end = SauceStart(file);
  if (end > 0 && file[end - 1] == CTRL_Z) return file.substr(0, end - 1);
  if (!file.empty() && file.back() == CTRL_Z) return file.substr(0, file.size() - 1);
  return file;
}

std::size_t EscapeLength(std::string_view text) {
  if (text.size() < 2 || text[1] != '[') return 1;
  for (std::size_t at = 2; at < text.size(); ++at) {
    auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x40 && c <= 0x7E) return at + 1;
    if (c < 0x20 || c > 0x3F) return at;  // not a sequence's byte: it ends unfinished
  }
  return text.size();
}

int ColumnsForward(std::string_view sequence) {
  if (sequence.size() < 3 || sequence.substr(0, 2) != "\x1B[" || sequence.back() != 'C') return 0;
  int count = 0;
  for (char c : sequence.substr(2, sequence.size() - 3)) {
    if (c < '0' || c > '9') return 0;
    // Capped at each digit, so a long run of digits cannot overflow the int: 999 goes 9, 80, 80.
    count = std::min(count * 10 + (c - '0'), TERMINAL_COLUMNS);
  }
  return std::max(count, 1);
}

int VisibleColumns(std::string_view text) {
  int columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ESCAPE) {
      std::size_t length = EscapeLength(text.substr(at));
      columns += ColumnsForward(text.substr(at, length));
      at += length;
    } else {
      ++columns;
      ++at;
    }
  }
  return columns;
}

std::string WithoutAnsiCodes(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ESCAPE) {
      std::size_t length = EscapeLength(text.substr(at));
      plain.append(static_cast<std::size_t>(ColumnsForward(text.substr(at, length))), ' ');
      at += length;
    } else {
      plain.push_back(text[at++]);
    }
  }
  return plain;
}

}  // namespace zorvand::templates
