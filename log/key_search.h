// Looks for a fixed set of texts in a log line, all in one pass: the door
// keys and the caller markers that attribution tests on every line newer than
// the last run. The set is built once per scan.
//
// Each text is found with exact characters (the line is upper-cased already)
// at the position of its first occurrence. A table of the three characters
// that begin each text lets the pass step over most positions with one
// look-up.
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
  void MarkBeginning(const Key& key);
  void Match(std::string_view line, std::size_t at);
  bool MatchesAt(int key, std::string_view line, std::size_t at) const;

  static constexpr int NONE = -1;

  std::array<Key, MAX_KEYS> keys_{};
  std::array<std::uint32_t, MAX_KEYS> prefixes_{};  // the first four characters of each text
  std::array<std::int16_t, MAX_KEYS> next_{};       // next text with the same first character
  std::array<std::int16_t, 256> byFirst_{};         // first text that begins with a character
  // The beginnings of the texts: the first three characters of the longer
  // ones, hashed, and the pairs that can begin a text of one or two.
  std::array<std::uint64_t, 65536 / 64> triples_{};
  std::array<std::uint64_t, 65536 / 64> pairs_{};
  bool hasShortKeys_ = false;
  std::array<std::int16_t, MAX_KEYS> positions_{};
  std::array<std::int16_t, MAX_KEYS> found_{};
  int foundCount_ = 0;
  int count_ = 0;
};

}  // namespace zorvand::log
