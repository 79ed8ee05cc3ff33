// The normal form of a log line, LogLine: the line as read (at most 255
// characters), with "a" to "z" raised to "A" to "Z" and the leading and
// trailing spaces removed, exactly as core::UpperTrim gives it. Every column
// that the dating and attribution steps name counts characters of LogLine
// from 1.
//
// The scan works on the trimmed line first and raises the whole of it only
// for a line that is newer than the last run: the dating steps need a few
// columns, and raise those themselves. Both forms have the same columns,
// since case mapping neither adds nor removes a space.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/line_reader.h"

namespace zorvand::log {

// A line must have at least this many characters after trimming to be
// examined further; shorter lines only move the progress indicator.
inline constexpr std::size_t MIN_EXAMINED_LENGTH = 26;

// The upper-case form of one character: only "a" to "z" change.
constexpr char Raised(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The character at column (from 1) of a line of at least that many
// characters, raised as LogLine holds it.
constexpr char RaisedColumn(std::string_view line, std::size_t column) {
  return Raised(line[column - 1]);
}

// The line without its leading and trailing spaces (0x20 only; a tab stays).
std::string_view TrimSpaces(std::string_view line);

// Holds the upper-cased LogLine of the line being examined.
class LogLineBuffer {
 public:
  // Raises every letter of trimmed (a line as read, already trimmed, at most
  // platform::MAX_LINE_LENGTH characters) and returns the result, which stays
  // valid until the next call.
  std::string_view Raise(std::string_view trimmed);

 private:
  std::array<char, platform::MAX_LINE_LENGTH> chars_{};
};

}  // namespace zorvand::log
