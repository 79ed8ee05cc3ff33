// The pass of the key search by blocks of sixteen positions of a line. Each
// step looks at a block at once: the hashes of the three characters at its
// eight even positions, their entries in the table of listings, and where
// the texts of three characters begin. SSE2 does it for all positions
// together where the target has it; a plain loop gives the same otherwise.
// The texts listed where an entry is found are then compared one by one.
//
// The steps and the loop over them are in one file, so that the compiler
// keeps what every step needs in registers across the blocks of a line.
#include <bit>
#include <cstring>
#include <utility>

#include "log/key_search.h"
#include "log/log_line.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zorvand::log {
namespace {

template <bool Raising>
std::uint32_t Taken(std::uint64_t characters) {
  return static_cast<std::uint32_t>(Raising ? RaisedEight(characters) : characters);
}

template <bool Raising>
char Taken(char c) {
  return Raising ? Raised(c) : c;
}

#ifdef __SSE2__
// The entries of the table under each of the hashes, in the lanes of one
// vector.
template <std::size_t... J>
[[gnu::always_inline]] inline __m128i LookUpEntries(const std::uint16_t* table,
                                                    const std::uint16_t* hashes,
                                                    std::index_sequence<J...>) {
  __m128i entries = _mm_setzero_si128();
  ((entries = _mm_insert_epi16(entries, table[hashes[J]], J)), ...);
  return entries;
}
#endif

}  // namespace

// Inline in the loop over the blocks, whatever the compiler's guess of its
// size: what it needs is then set up once per line.
template <bool Raising>
[[gnu::always_inline]] inline void KeySearch::FindInBlock(const char* chars,
                                                          BlockHits& hits) const {
  alignas(16) std::uint16_t hashes[BLOCK / 2];
#ifdef __SSE2__
  auto load = [chars](std::size_t from) {
    __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + from));
    return Raising ? RaisedSixteen(loaded) : loaded;
  };
  const __m128i low = _mm_set1_epi16(0xFF);
  __m128i pairs = load(0);  // each 16 bits: an even position and the next
  __m128i shifted = load(2);
  __m128i third = _mm_and_si128(shifted, low);
  __m128i sum = _mm_mullo_epi16(_mm_and_si128(pairs, low),
                                _mm_set1_epi16(static_cast<short>(HASH_FACTORS[0])));
  sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_srli_epi16(pairs, 8),
                                           _mm_set1_epi16(static_cast<short>(HASH_FACTORS[1]))));
  sum = _mm_add_epi16(sum,
                      _mm_mullo_epi16(third, _mm_set1_epi16(static_cast<short>(HASH_FACTORS[2]))));
  _mm_store_si128(reinterpret_cast<__m128i*>(hashes), _mm_srli_epi16(sum, 16 - HASH_BITS));

  __m128i threes = _mm_setzero_si128();
  __m128i columns[3] = {pairs, threeCount_ > 0 ? load(1) : pairs, shifted};
  for (int t = 0; t < threeCount_; ++t) {
    __m128i match = _mm_set1_epi8(-1);
    for (int i = 0; i < 3; ++i) {
      __m128i column =
          _mm_load_si128(reinterpret_cast<const __m128i*>(threeColumns_[3 * t + i].data()));
      match = _mm_and_si128(match, _mm_cmpeq_epi8(columns[i], column));
    }
    threes = _mm_or_si128(threes, match);
  }
  hits.Threes = static_cast<std::uint32_t>(_mm_movemask_epi8(threes));
#else
  for (std::size_t j = 0; j < BLOCK / 2; ++j) {
    std::uint64_t three = CharactersAt<3>(chars + 2 * j);
    hashes[j] = static_cast<std::uint16_t>(
        TripleHash(static_cast<std::uint32_t>(Raising ? RaisedEight(three) : three)));
  }
  hits.Threes = 0;
  for (std::size_t k = 0; k < BLOCK; ++k) {
    std::uint64_t three = CharactersAt<3>(chars + k);
    auto here = static_cast<std::uint32_t>(Raising ? RaisedEight(three) : three);
    for (int t = 0; t < threeCount_; ++t) {
      hits.Threes |= std::uint32_t{here == threeCharacters_[t]} << k;
    }
  }
#endif
#ifdef __SSE2__
  // The entries are put into one vector as they are looked up, and the mask
  // comes from it: stored one by one and read back as one vector, they
  // would hold up the load.
  __m128i entries =
      LookUpEntries(firstListing_.data(), hashes, std::make_index_sequence<BLOCK / 2>());
  _mm_store_si128(reinterpret_cast<__m128i*>(hits.Listed.data()), entries);
  __m128i none = _mm_cmpeq_epi16(entries, _mm_setzero_si128());
  hits.Even = ~static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(none, none))) & 0xFF;
#else
  hits.Even = 0;
  for (std::size_t j = 0; j < BLOCK / 2; ++j) {
    std::uint16_t entry = firstListing_[hashes[j]];
    hits.Listed[j] = entry;
    hits.Even |= std::uint32_t{entry != 0} << j;
  }
#endif
}

// Positions where three characters do not fit are left out after each step.
template <bool Raising>
void KeySearch::SearchByBlocks(std::string_view line) {
  if (line.size() < 3) return;
  std::size_t starts = line.size() - 2;  // positions where three characters fit
  BlockHits hits;
  for (std::size_t at = 0; at < starts; at += BLOCK) {
    FindInBlock<Raising>(line.data() + at, hits);
    std::size_t left = starts - at;
    if (left < BLOCK) {
      hits.Even &= (std::uint32_t{1} << (left + 1) / 2) - 1;
      hits.Threes &= (std::uint32_t{1} << left) - 1;
    }
    for (std::uint32_t even = hits.Even; even != 0; even &= even - 1) {
      int j = std::countr_zero(even);
      MatchListings<Raising>(line, at + 2 * j, hits.Listed[j]);
    }
    for (std::uint32_t threes = hits.Threes; threes != 0; threes &= threes - 1) {
      MatchThrees<Raising>(line, at + std::countr_zero(threes));
    }
  }
}

// The texts listed under the hash of the characters at an even position,
// each where it would begin.
template <bool Raising>
void KeySearch::MatchListings(std::string_view line, std::size_t even, int listing) {
  for (; listing != 0; listing = listings_[listing - 1].Next) {
    const Listing& listed = listings_[listing - 1];
    if (listed.Offset > even) continue;
    std::size_t at = even - listed.Offset;
    if (MatchesAt<Raising>(listed.Key, line, at)) Record(listed.Key, at);
  }
}

template <bool Raising>
void KeySearch::MatchThrees(std::string_view line, std::size_t at) {
  std::uint32_t here = Taken<Raising>(CharactersAt<3>(line.data() + at));
  for (int t = 0; t < threeCount_; ++t) {
    if (here == threeCharacters_[t]) Record(threes_[t], at);
  }
}

// Most candidates differ within their first four characters, which one
// comparison of words settles.
template <bool Raising>
bool KeySearch::MatchesAt(int key, std::string_view line, std::size_t at) const {
  std::string_view text = keys_[key].View();
  std::size_t room = line.size() - at;
  if (text.size() > room) return false;
  const char* here = line.data() + at;
  std::size_t i = 0;
  if (text.size() >= 4) {
    if (Taken<Raising>(CharactersAt<4>(here)) != prefixes_[key]) return false;
    i = 4;
  }
  // Texts are short: a plain loop costs less than a call.
  for (; i < text.size(); ++i) {
    if (Taken<Raising>(here[i]) != text[i]) return false;
  }
  return true;
}

template void KeySearch::SearchByBlocks<false>(std::string_view line);
template void KeySearch::SearchByBlocks<true>(std::string_view line);
template bool KeySearch::MatchesAt<false>(int key, std::string_view line, std::size_t at) const;

}  // namespace zorvand::log
