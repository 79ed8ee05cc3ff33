// Looks for a fixed set of texts in a log line, all in one pass: the door
// keys and the caller markers that attribution tests on every line newer than
// the last run. The set is built once per scan.
//
// Each text is found with exact characters (the line is upper-cased already)
// at the position of its first occurrence. The three characters that begin
// each text are hashed into a table of 4096 entries, which lists the texts
// that begin so; the pass hashes the three characters at each position of
// the line and compares texts only where the table lists some, which in a
// log is at a few positions a line. Texts of one or two characters cannot
// be found so: while the set holds one, a slower pass looks at every
// position for the texts that begin with its character.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/short_text.h"

namespace zorvand::log {

class KeySearch {
 public:
  static constexpr int MAX_KEYS = 128;  // every door key and the four markers
  using Key = core::ShortText<40>;

  KeySearch();

  // Adds a text to look for and returns its number; a text equal to one
  // already added gets that one's number. key must not be empty (an empty
  // text would be found everywhere), and at most MAX_KEYS different texts
  // can be added.
  int Add(const Key& key);

  // Looks for every text in line (at most 255 characters). Afterwards
  // Position gives the results for that line.
  void Search(std::string_view line);

  // Where the first occurrence of text number key begins in the last line
  // searched, counting from 1, or 0 when it does not occur there.
  int Position(int key) const { return positions_[key]; }

  // The numbers of the texts found in the last line searched, each once, in
  // the order of their first occurrences.
  std::span<const std::int16_t> Found() const {
    return std::span<const std::int16_t>(found_.data(), foundCount_);
  }

 private:
  static constexpr int HASH_BITS = 12;

  // The hash of three characters, first in the lowest byte: each times a
  // multiplier of its own, summed in 16 bits, the top HASH_BITS of the sum.
  // Sixteen bits are what SSE2 multiplies sixteen positions in.
  static constexpr std::uint16_t HASH_FACTORS[3] = {0x9E37, 0x79B9, 0x7F4B};
  static constexpr unsigned TripleHash(std::uint32_t firstThree) {
    unsigned sum = (firstThree & 0xFF) * HASH_FACTORS[0] +
                   (firstThree >> 8 & 0xFF) * HASH_FACTORS[1] +
                   (firstThree >> 16 & 0xFF) * HASH_FACTORS[2];
    return (sum & 0xFFFF) >> (16 - HASH_BITS);
  }
  static constexpr std::size_t BLOCK = 16;  // positions hashed at once
  void SearchByTriples(std::string_view line);
  std::uint32_t ListedInBlock(std::size_t at, std::array<std::uint8_t, BLOCK>& listed) const;
  void SearchEveryPosition(std::string_view line);
  void MarkBeginning(const Key& key);
  void Match(std::string_view line, std::size_t at);
  void MatchListed(std::string_view line, std::size_t at, int listed);
  bool MatchesAt(int key, std::string_view line, std::size_t at) const;

  static constexpr int NONE = -1;

  std::array<Key, MAX_KEYS> keys_{};
  std::array<std::uint32_t, MAX_KEYS> prefixes_{};  // the first four characters of each text
  std::array<std::int16_t, MAX_KEYS> next_{};       // next text with the same first character
  std::array<std::int16_t, 256> byFirst_{};         // first text that begins with a character
  // 1 + the first text whose first three characters hash to an entry, 0 for
  // none, and 1 + the next text with the same hash after each.
  std::array<std::uint8_t, 1 << HASH_BITS> firstOfHash_{};
  std::array<std::uint8_t, MAX_KEYS> nextOfHash_{};
  // The beginnings of the texts: the first three characters of the longer
  // ones, hashed, and the pairs that can begin a text of one or two.
  std::array<std::uint64_t, 65536 / 64> triples_{};
  std::array<std::uint64_t, 65536 / 64> pairs_{};
  bool hasShortKeys_ = false;
  // The line being searched, with room for the blocks that run past it.
  std::array<char, 255 + BLOCK + 2> copy_{};
  std::array<std::int16_t, MAX_KEYS> positions_{};
  std::array<std::int16_t, MAX_KEYS> found_{};
  int foundCount_ = 0;
  int count_ = 0;
};

}  // namespace zorvand::log
