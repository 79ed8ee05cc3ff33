// The normal form of a log line, LogLine: the line as read (at most 255
// characters), with "a" to "z" raised to "A" to "Z" and the leading and
// trailing spaces removed, exactly as core::UpperTrim gives it. Every column
// that the dating and attribution steps name counts characters of LogLine
// from 1.
//
// The scan works on the trimmed line and raises only what it looks at: the
// dating steps their few columns, the key search the text it compares, and
// the caller's name when one comes on line. Both forms have the same
// columns, since case mapping neither adds nor removes a space.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/line_reader.h"
#include "platform/simd/plain.h"
#include "platform/tuning.h"

namespace zorvand::log {

// A line must have at least this many characters after trimming to be
// examined further; shorter lines only move the progress indicator.
inline constexpr std::size_t MIN_EXAMINED_LENGTH = 26;

// The upper-case form of one character (only "a" to "z" change), of eight
// held as a number, and the characters of a text as a number
// (platform/simd/plain.h).
using platform::plain::CharactersAt;
using platform::plain::Raised;
using platform::plain::RaisedEight;

// The character at column (from 1) of a line of at least that many
// characters, raised as LogLine holds it.
constexpr char RaisedColumn(std::string_view line, std::size_t column) {
  return Raised(line[column - 1]);
}

inline std::uint64_t EightCharacters(const char* text) { return CharactersAt<8>(text); }

// The line without its leading and trailing spaces (0x20 only; a tab stays).
// Inline: the scan trims every line it reads.
inline std::string_view TrimSpaces(std::string_view line) {
  // Most lines of a log have no space at either end.
  if (!line.empty() && line.front() != ' ' && line.back() != ' ') return line;
  const char* begin = line.data();
  const char* end = begin + line.size();
  while (begin != end && *begin == ' ') ++begin;
  while (end != begin && end[-1] == ' ') --end;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Holds the upper-cased LogLine of the line being examined.
class LogLineBuffer {
 public:
  // Raises every letter of trimmed (a line as read, already trimmed, at most
  // platform::MAX_LINE_LENGTH characters) in the form tuning chooses
  // (platform/simd/: RaiseInto) and returns the result, which stays valid
  // until the next call.
  std::string_view Raise(std::string_view trimmed,
                         platform::Tuning tuning = platform::BestTuning());

 private:
  std::array<char, platform::MAX_LINE_LENGTH> chars_{};
};

}  // namespace zorvand::log
