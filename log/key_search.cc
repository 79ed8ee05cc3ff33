#include "log/key_search.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zorvand::log {
namespace {

constexpr unsigned Code(char c) { return static_cast<unsigned char>(c); }
constexpr unsigned Pair(char first, char second) { return Code(first) | Code(second) << 8; }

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
  // Texts with the same first character are tried in the order of adding.
  std::int16_t* link = &byFirst_[Code(key.View()[0])];
  while (*link != NONE) link = &next_[*link];
  *link = static_cast<std::int16_t>(added);
  next_[added] = NONE;
  MarkPairs(key);
  return added;
}

void KeySearch::MarkPairs(const Key& key) {
  std::string_view text = key.View();
  auto mark = [this](unsigned pair) { pairs_[pair >> 6] |= std::uint64_t{1} << (pair & 63); };
  if (text.size() >= 2) {
    mark(Pair(text[0], text[1]));
  } else {
    // A one-character text begins a pair with whatever follows it.
    for (unsigned second = 0; second < 256; ++second)
      mark(Pair(text[0], static_cast<char>(second)));
  }
}

void KeySearch::Search(std::string_view line) {
  std::fill_n(positions_.begin(), count_, 0);
  std::size_t size = line.size();
  if (size == 0) return;
  for (std::size_t at = 0; at + 1 < size; ++at) {
    unsigned pair = Pair(line[at], line[at + 1]);
    if (pairs_[pair >> 6] >> (pair & 63) & 1) Match(line, at);
  }
  Match(line, size - 1);  // only a one-character text fits in the last column
}

void KeySearch::Match(std::string_view line, std::size_t at) {
  std::size_t room = line.size() - at;
  for (int key = byFirst_[Code(line[at])]; key != NONE; key = next_[key]) {
    if (positions_[key] != 0) continue;  // its first occurrence is known
    std::string_view text = keys_[key].View();
    if (text.size() <= room && std::memcmp(line.data() + at, text.data(), text.size()) == 0) {
      positions_[key] = static_cast<std::int16_t>(at + 1);
    }
  }
}

}  // namespace zorvand::log
