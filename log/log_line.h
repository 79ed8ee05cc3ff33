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
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/line_reader.h"
#include "platform/tuning.h"

#if ZORVAND_SSE2
#include <emmintrin.h>
#endif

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

// The Count (at most 8) characters at text as a number, the first in the
// lowest byte: one load on the usual little-endian host.
template <std::size_t Count>
std::uint64_t CharactersAt(const char* text) {
  static_assert(Count >= 1 && Count <= 8);
  if constexpr (std::endian::native == std::endian::little && (Count == 8 || Count == 4)) {
    std::conditional_t<Count == 8, std::uint64_t, std::uint32_t> word;
    std::memcpy(&word, text, Count);
    return word;
  } else {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < Count; ++i)
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return word;
  }
}

inline std::uint64_t EightCharacters(const char* text) { return CharactersAt<8>(text); }

// Raised applied to each of eight characters held as EightCharacters gives
// them, all at once: a byte's high bit is set where it lies in "a" to "z",
// and 0x20 is taken off there.
constexpr std::uint64_t RaisedEight(std::uint64_t eight) {
  constexpr std::uint64_t EACH = 0x0101010101010101;
  std::uint64_t low7 = eight & 0x7F * EACH;
  std::uint64_t fromA = low7 + (0x80 - 'a') * EACH;      // high bit: at least "a"
  std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * EACH;  // high bit: past "z"
  std::uint64_t lower = fromA & ~pastZ & ~eight & 0x80 * EACH;
  return eight - (lower >> 2);
}

#if ZORVAND_SSE2
// Raised applied to sixteen characters at once: "a" to "z" moved to the
// bottom of the signed range are the bytes below its 27th value.
inline __m128i RaisedSixteen(__m128i sixteen) {
  const __m128i toBottom = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
  const __m128i pastZ = _mm_set1_epi8(static_cast<char>(0x80 + 26));
  __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(sixteen, toBottom), pastZ);
  return _mm_sub_epi8(sixteen, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}
#endif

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
  // platform::MAX_LINE_LENGTH characters) and returns the result, which stays
  // valid until the next call. Sixteen or eight characters at a time;
  // RaisePlain gives the same one by one, for the tests to compare.
  std::string_view Raise(std::string_view trimmed);
  std::string_view RaisePlain(std::string_view trimmed);

 private:
  std::array<char, platform::MAX_LINE_LENGTH> chars_{};
};

}  // namespace zorvand::log
