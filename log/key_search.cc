#include "log/key_search.h"

#include <cassert>
#include <cstring>

namespace zorvand::log {
namespace {

constexpr unsigned Code(char c) { return static_cast<unsigned char>(c); }
constexpr unsigned Pair(char first, char second) { return Code(first) | Code(second) << 8; }

// The bit of the table that stands for the three characters at text.
constexpr unsigned TripleBit(const char* text) {
  std::uint32_t word = Code(text[0]) | Code(text[1]) << 8 | Code(text[2]) << 16;
  return (word * 2654435761u) >> 16;
}

std::uint32_t FourCharacters(const char* text) {
  std::uint32_t word;
  std::memcpy(&word, text, sizeof word);
  return word;
}

template <std::size_t Words>
void SetBit(std::array<std::uint64_t, Words>& table, unsigned bit) {
  table[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

template <std::size_t Words>
bool TestBit(const std::array<std::uint64_t, Words>& table, unsigned bit) {
  return table[bit >> 6] >> (bit & 63) & 1;
}

}  // namespace

KeySearch::KeySearch() { byFirst_.fill(NONE); }

int KeySearch::Add(const Key& key) {
  assert(!key.Empty());
  for (int known = 0; known < count_; ++known) {
    if (keys_[known] == key) return known;
  }
  assert(count_ < MAX_KEYS);
  int added = count_++;
  keys_[added] = key;
  if (key.Length() >= 4) prefixes_[added] = FourCharacters(key.View().data());
  // Texts with the same first character are tried in the order of adding.
  std::int16_t* link = &byFirst_[Code(key.View()[0])];
  while (*link != NONE) link = &next_[*link];
  *link = static_cast<std::int16_t>(added);
  next_[added] = NONE;
  MarkBeginning(key);
  return added;
}

void KeySearch::MarkBeginning(const Key& key) {
  std::string_view text = key.View();
  if (text.size() >= 3) return SetBit(triples_, TripleBit(text.data()));
  hasShortKeys_ = true;
  if (text.size() == 2) return SetBit(pairs_, Pair(text[0], text[1]));
  // A one-character text begins a pair with whatever follows it.
  for (unsigned second = 0; second < 256; ++second) {
    SetBit(pairs_, Pair(text[0], static_cast<char>(second)));
  }
}

void KeySearch::Search(std::string_view line) {
  for (int i = 0; i < foundCount_; ++i) positions_[found_[i]] = 0;
  foundCount_ = 0;
  const char* chars = line.data();
  std::size_t size = line.size();
  std::size_t at = 0;
  if (hasShortKeys_) {
    for (; at + 2 < size; ++at) {
      if (TestBit(triples_, TripleBit(chars + at)) ||
          TestBit(pairs_, Pair(chars[at], chars[at + 1]))) {
        Match(line, at);
      }
    }
    for (; at < size; ++at) Match(line, at);  // where only a short text fits
    return;
  }
  for (; at + 2 < size; ++at) {
    if (TestBit(triples_, TripleBit(chars + at))) Match(line, at);
  }
}

void KeySearch::Match(std::string_view line, std::size_t at) {
  for (int key = byFirst_[Code(line[at])]; key != NONE; key = next_[key]) {
    if (positions_[key] != 0) continue;  // its first occurrence is known
    if (MatchesAt(key, line, at)) {
      positions_[key] = static_cast<std::int16_t>(at + 1);
      found_[foundCount_++] = static_cast<std::int16_t>(key);
    }
  }
}

// Most candidates that the pair table lets through differ within their
// first four characters, which one comparison of words settles.
bool KeySearch::MatchesAt(int key, std::string_view line, std::size_t at) const {
  std::string_view text = keys_[key].View();
  std::size_t room = line.size() - at;
  if (text.size() > room) return false;
  const char* here = line.data() + at;
  if (text.size() < 4) return std::memcmp(here, text.data(), text.size()) == 0;
  return FourCharacters(here) == prefixes_[key] &&
         std::memcmp(here + 4, text.data() + 4, text.size() - 4) == 0;
}

}  // namespace zorvand::log
