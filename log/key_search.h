// Looks for a fixed set of texts in a log line, all in one pass: the door
// keys and the caller markers that attribution tests on every line newer than
// the last run. The set is built once per scan.
//
// Each text is found with exact characters (the line is upper-cased already)
// at the position of its first occurrence. A table of the character pairs
// that begin a text lets the pass step over most positions with one look-up.
#pragma once

#include <array>
#include <cstdint>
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

 private:
  void MarkPairs(const Key& key);
  void Match(std::string_view line, std::size_t at);

  static constexpr int NONE = -1;

  std::array<Key, MAX_KEYS> keys_{};
  std::array<std::int16_t, MAX_KEYS> next_{};      // next text with the same first character
  std::array<std::int16_t, 256> byFirst_{};        // first text that begins with a character
  std::array<std::uint64_t, 65536 / 64> pairs_{};  // the pairs that can begin a text
  std::array<std::int16_t, MAX_KEYS> positions_{};
  int count_ = 0;
};

}  // namespace zorvand::log
