#include "log/key_search.h"

#include <bit>
#include <cassert>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "log/log_line.h"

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
  if (key.Length() >= 3) {
    // Texts with the same hash are tried in the order of adding too.
    std::uint8_t* listed = &firstOfHash_[TripleHash(CharactersAt<3>(key.View().data()))];
    while (*listed != 0) listed = &nextOfHash_[*listed - 1];
    *listed = static_cast<std::uint8_t>(added + 1);
  }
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
  if (hasShortKeys_) return SearchEveryPosition(line);
  SearchByTriples(line);
}

// The line is copied, so that every block of positions can be hashed whole;
// positions where three characters do not fit are left out after.
void KeySearch::SearchByTriples(std::string_view line) {
  if (line.size() < 3) return;
  std::memcpy(copy_.data(), line.data(), line.size());
  std::size_t positions = line.size() - 2;
  std::array<std::uint8_t, BLOCK> listed;
  for (std::size_t at = 0; at < positions; at += BLOCK) {
    std::uint32_t candidates = ListedInBlock(at, listed);
    if (positions - at < BLOCK) candidates &= (std::uint32_t{1} << (positions - at)) - 1;
    for (; candidates != 0; candidates &= candidates - 1) {
      int k = std::countr_zero(candidates);
      MatchListed(line, at + k, listed[k]);
    }
  }
}

// For the BLOCK positions from at: the entry of the hash table of each, and
// a bit for each whose entry lists a text.
std::uint32_t KeySearch::ListedInBlock(std::size_t at,
                                       std::array<std::uint8_t, BLOCK>& listed) const {
  const char* chars = copy_.data() + at;
  alignas(16) std::uint16_t hashes[BLOCK];
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  __m128i bytes[3];
  for (int i = 0; i < 3; ++i)
    bytes[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
  for (int half = 0; half < 2; ++half) {
    __m128i sum = zero;
    for (int i = 0; i < 3; ++i) {
      __m128i wide =
          half == 0 ? _mm_unpacklo_epi8(bytes[i], zero) : _mm_unpackhi_epi8(bytes[i], zero);
      sum = _mm_add_epi16(
          sum, _mm_mullo_epi16(wide, _mm_set1_epi16(static_cast<short>(HASH_FACTORS[i]))));
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(hashes + 8 * half),
                    _mm_srli_epi16(sum, 16 - HASH_BITS));
  }
#else
  for (std::size_t k = 0; k < BLOCK; ++k) {
    hashes[k] = static_cast<std::uint16_t>(TripleHash(CharactersAt<3>(chars + k)));
  }
#endif
  // The mask is gathered as the entries are looked up: read back from memory
  // as one vector, sixteen byte stores would hold up the load.
  std::uint32_t candidates = 0;
  for (std::size_t k = 0; k < BLOCK; ++k) {
    std::uint8_t entry = firstOfHash_[hashes[k]];
    listed[k] = entry;
    candidates |= std::uint32_t{entry != 0} << k;
  }
  return candidates;
}

void KeySearch::MatchListed(std::string_view line, std::size_t at, int listed) {
  for (; listed != 0; listed = nextOfHash_[listed - 1]) {
    int key = listed - 1;
    if (positions_[key] != 0) continue;  // its first occurrence is known
    if (MatchesAt(key, line, at)) {
      positions_[key] = static_cast<std::int16_t>(at + 1);
      found_[foundCount_++] = static_cast<std::int16_t>(key);
    }
  }
}

void KeySearch::SearchEveryPosition(std::string_view line) {
  const char* chars = line.data();
  std::size_t size = line.size();
  std::size_t at = 0;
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
  std::size_t i = 0;
  if (text.size() >= 4) {
    if (FourCharacters(here) != prefixes_[key]) return false;
    i = 4;
  }
  // Texts are short: a plain loop costs less than a call.
  for (; i < text.size(); ++i) {
    if (here[i] != text[i]) return false;
  }
  return true;
}

}  // namespace zorvand::log
