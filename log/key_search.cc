#include "log/key_search.h"

#include <algorithm>
#include <cassert>

#include "log/key_search_match.h"
#include "log/log_line.h"
#include "platform/simd/sse2.h"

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
  return static_cast<std::uint32_t>(CharactersAt<4>(text));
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

KeySearch::KeySearch(platform::Tuning tuning)
    : tuning_(platform::CanRun(tuning) ? tuning : platform::Tuning::Plain) {
  assert(platform::CanRun(tuning));
  byFirst_.fill(NONE);
  for (auto& row : groupBeginnings_) row.fill(~std::uint32_t{0});  // with mask 0: no match
}

int KeySearch::Add(const Key& key) {
  assert(!key.Empty());
  for (int known = 0; known < count_; ++known) {
    if (keys_[known] == key) return known;
  }
  assert(count_ < MAX_KEYS);
  // The lines remembered were searched without the new text.
  remembered_.clear();
  int added = count_++;
  keys_[added] = key;
  if (key.Length() >= 4) prefixes_[added] = FourCharacters(key.View().data());
  // Texts with the same first character are tried in the order of adding.
  std::int16_t* link = &byFirst_[Code(key.View()[0])];
  while (*link != NONE) link = &next_[*link];
  *link = static_cast<std::int16_t>(added);
  next_[added] = NONE;
  MarkBeginning(key);

  if (key.Length() >= 4) {
    List(added, 0);
    List(added, 1);
  } else if (key.Length() == 3 && threeCount_ < MAX_THREES) {
    int t = threeCount_++;
    threes_[t] = static_cast<std::int16_t>(added);
    threeCharacters_[t] = static_cast<std::uint32_t>(CharactersAt<3>(key.View().data()));
    for (int i = 0; i < 3; ++i) threeColumns_[3 * t + i].fill(key.View()[i]);
  } else {
    everyPosition_ = true;
  }
  if (key.Length() >= 3) GroupText(added);
  return added;
}

// Lists the text under the hash of its three characters from offset on.
void KeySearch::List(int key, std::uint8_t offset) {
  unsigned hash =
      TripleHash(static_cast<std::uint32_t>(CharactersAt<3>(keys_[key].View().data() + offset)));
  int listing = listingCount_++;
  listings_[listing] = Listing{static_cast<std::int16_t>(key), offset, firstListing_[hash]};
  firstListing_[hash] = static_cast<std::uint16_t>(listing + 1);
}

void KeySearch::MarkBeginning(const Key& key) {
  std::string_view text = key.View();
  if (text.size() >= 3) return SetBit(triples_, TripleBit(text.data()));
  if (text.size() == 2) return SetBit(pairs_, Pair(text[0], text[1]));
  // A one-character text begins a pair with whatever follows it.
  for (unsigned second = 0; second < 256; ++second) {
    SetBit(pairs_, Pair(text[0], static_cast<char>(second)));
  }
}

void KeySearch::StartSearch() {
  for (int i = 0; i < foundCount_; ++i) positions_[found_[i]] = 0;
  foundCount_ = 0;
}

void KeySearch::RememberManyLines() {
  rememberedBits_ = MANY_REMEMBERED_BITS;
  remembered_.clear();
}

void KeySearch::SearchRaising(std::string_view line, std::size_t from) {
  StartSearch();
  if (everyPosition_) {
    for (std::size_t i = from; i < line.size(); ++i) raised_[i] = Raised(line[i]);
    return SearchEveryPosition(std::string_view(raised_.data(), line.size()), from);
  }
  Remembered* place = nullptr;
  if (Recall(line, from, place)) return;
  SearchTuned<true>(line, from);
  SortFound();
  if (place != nullptr) Remember(*place, from, line.size() - from);
}

// What the search finds in a line depends on nothing but its characters
// from `from` on and from itself: no text begins before from, none is
// looked for past the line's end, and a position counts from the line's
// start. A line is looked up by those: a fixed TAIL_BYTES of them with
// zeros after its end (a longer line is searched every time), in the one
// place of the table that their hash gives, where the last line searched
// with that hash stands. Returns whether that place held the line, whose
// finds are then in Found and Position; place is set to it, or stays null
// for a line that is not looked up. TakeTail reads into the
// SEARCH_PADDING bytes after the line.
[[gnu::always_inline]] inline bool KeySearch::Recall(std::string_view line, std::size_t from,
                                                     Remembered*& place) {
  static_assert(platform::plain::TAIL_BYTES <= 64);
  if (from >= line.size() || line.size() - from > platform::plain::TAIL_BYTES) return false;
  std::size_t length = line.size() - from;
  if (remembered_.empty()) remembered_.resize(std::size_t{1} << rememberedBits_);
  const char* text = line.data() + from;
  bool sse2 = platform::TakesSse2(tuning_);
  std::uint64_t hash = sse2 ? platform::sse2::TakeTail(text, length, tail_.data())
                            : platform::plain::TakeTail(text, length, tail_.data());
  place = &remembered_[hash >> (64 - rememberedBits_)];
  if (place->Length != length || place->From != from) return false;
  if (!(sse2 ? platform::sse2::SameTail(tail_.data(), place->Tail.data())
             : platform::plain::SameTail(tail_.data(), place->Tail.data()))) {
    return false;
  }
  foundCount_ = place->Count;
  for (int i = 0; i < foundCount_; ++i) {
    found_[i] = place->Keys[i];
    positions_[found_[i]] = place->Positions[i];
  }
  return true;
}

// The line looked up last, with what the search found in it, in the place
// the look-up gave. A line in which more texts are found than a place
// keeps is not remembered, and the place is left as it was.
void KeySearch::Remember(Remembered& place, std::size_t from, std::size_t length) {
  if (foundCount_ > REMEMBERED_FOUND) return;
  place.Tail = tail_;
  place.From = static_cast<std::uint8_t>(from);
  place.Length = static_cast<std::uint8_t>(length);
  place.Count = static_cast<std::uint8_t>(foundCount_);
  for (int i = 0; i < foundCount_; ++i) {
    place.Keys[i] = static_cast<std::int8_t>(found_[i]);
    place.Positions[i] = static_cast<std::uint8_t>(positions_[found_[i]]);
  }
}

bool KeySearch::NoneBeginsWithin(std::string_view pattern) const {
  auto admits = [](char wanted, char c) {
    return wanted == '9' ? c >= '0' && c <= '9' : Raised(wanted) == c;
  };
  for (int key = 0; key < count_; ++key) {
    std::string_view text = keys_[key].View();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
      std::size_t compared = std::min(text.size(), pattern.size() - at);
      std::size_t i = 0;
      while (i < compared && admits(pattern[at + i], text[i])) ++i;
      if (i == compared) return false;
    }
  }
  return true;
}

// A text can be found at two starts from one even position, and the starts
// of different texts come in any order: the earliest start is kept, and
// Found is put in order at the end.
void KeySearch::Record(int key, std::size_t at) {
  auto position = static_cast<std::int16_t>(at + 1);
  if (positions_[key] == 0) {
    found_[foundCount_++] = static_cast<std::int16_t>(key);
  } else if (positions_[key] <= position) {
    return;
  }
  positions_[key] = position;
}

// By position, and texts at the same position by number, so that every form
// of the pass gives the same order whatever order it finds them in.
void KeySearch::SortFound() {
  auto before = [this](std::int16_t a, std::int16_t b) {
    return positions_[a] < positions_[b] || (positions_[a] == positions_[b] && a < b);
  };
  for (int i = 1; i < foundCount_; ++i) {
    std::int16_t key = found_[i];
    int j = i;
    for (; j > 0 && before(key, found_[j - 1]); --j) found_[j] = found_[j - 1];
    found_[j] = key;
  }
}

void KeySearch::SearchEveryPosition(std::string_view line, std::size_t from) {
  const char* chars = line.data();
  std::size_t size = line.size();
  std::size_t at = from;
  for (; at + 2 < size; ++at) {
    if (TestBit(triples_, TripleBit(chars + at)) ||
        TestBit(pairs_, Pair(chars[at], chars[at + 1]))) {
      Match(line, at);
    }
  }
  for (; at < size; ++at) Match(line, at);  // where only a short text fits
}

void KeySearch::Match(std::string_view line, std::size_t at) {
  for (int key = byFirst_[Code(line[at])]; key != NONE; key = next_[key]) {
    if (positions_[key] != 0) continue;  // its first occurrence is known
    if (MatchesAt<false>(key, line, at)) {
      positions_[key] = static_cast<std::int16_t>(at + 1);
      found_[foundCount_++] = static_cast<std::int16_t>(key);
    }
  }
}

}  // namespace zorvand::log
