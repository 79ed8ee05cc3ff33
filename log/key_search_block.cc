// The pass of the key search by blocks of sixteen positions of a line. Each
// step looks at a block at once: the hashes of the three characters at its
// eight even positions, their entries in the table of listings, and where
// the texts of three characters begin. The SSE2 form does it for all
// positions together; the plain form, a loop over them, gives the same and is
// what the tests compare the other with. The texts listed where an entry is
// found are then compared one by one.
//
// The steps and the loop over them are in one file, so that the compiler
// keeps what every step needs in registers across the blocks of a line.
#include <bit>
#include <cstring>
#include <utility>

#include "log/key_search.h"
#include "log/key_search_match.h"
#include "log/log_line.h"
#include "platform/tuning.h"

#if ZORVAND_SSE2
#include <emmintrin.h>
#endif

namespace zorvand::log {
namespace {

#if ZORVAND_SSE2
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

// Both forms inline in the loop over the blocks, whatever the compiler's
// guess of their size: what they need is then set up once per line.
template <bool Raising>
[[gnu::always_inline]] inline void KeySearch::FindInBlockPlain(const char* chars,
                                                               BlockHits& hits) const {
  hits.Even = 0;
  for (std::size_t j = 0; j < BLOCK / 2; ++j) {
    std::uint64_t three = CharactersAt<3>(chars + 2 * j);
    std::uint16_t entry =
        firstListing_[TripleHash(static_cast<std::uint32_t>(Raising ? RaisedEight(three) : three))];
    hits.Listed[j] = entry;
    hits.Even |= std::uint32_t{entry != 0} << j;
  }
  hits.Threes = 0;
  for (std::size_t k = 0; k < BLOCK; ++k) {
    std::uint64_t three = CharactersAt<3>(chars + k);
    auto here = static_cast<std::uint32_t>(Raising ? RaisedEight(three) : three);
    for (int t = 0; t < threeCount_; ++t) {
      hits.Threes |= std::uint32_t{here == threeCharacters_[t]} << k;
    }
  }
}

#if ZORVAND_SSE2
// The hashes of the eight even positions at once: sixteen bits hold an even
// position's character and the next, and the same loaded two further on
// gives the third. The texts of three are compared at all sixteen positions
// at once, a block of sixteen copies of each of their characters against
// the characters at each position, and the next, and the one after.
template <bool Raising>
[[gnu::always_inline]] inline void KeySearch::FindInBlockSse2(const char* chars,
                                                              BlockHits& hits) const {
  alignas(16) std::uint16_t hashes[BLOCK / 2];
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

  // The entries are put into one vector as they are looked up, and the mask
  // comes from it: stored one by one and read back as one vector, they
  // would hold up the load.
  __m128i entries =
      LookUpEntries(firstListing_.data(), hashes, std::make_index_sequence<BLOCK / 2>());
  _mm_store_si128(reinterpret_cast<__m128i*>(hits.Listed.data()), entries);
  __m128i none = _mm_cmpeq_epi16(entries, _mm_setzero_si128());
  hits.Even = ~static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(none, none))) & 0xFF;
}
#endif

template <bool Raising>
void KeySearch::SearchTuned(std::string_view line) {
#if ZORVAND_AVX2
  if (tuning_ == platform::Tuning::Avx2) return SearchByGroups<Raising>(line);
#endif
#if ZORVAND_SSE2
  if (tuning_ != platform::Tuning::Plain)
    return SearchByBlocks<Raising, platform::Tuning::Sse2>(line);
#endif
  SearchByBlocks<Raising, platform::Tuning::Plain>(line);
}

// Positions where three characters do not fit are left out after each step.
template <bool Raising, platform::Tuning Form>
void KeySearch::SearchByBlocks(std::string_view line) {
  if (line.size() < 3) return;
  std::size_t starts = line.size() - 2;  // positions where three characters fit
  BlockHits hits;
  for (std::size_t at = 0; at < starts; at += BLOCK) {
#if ZORVAND_SSE2
    if constexpr (Form == platform::Tuning::Sse2) {
      FindInBlockSse2<Raising>(line.data() + at, hits);
    } else {
      FindInBlockPlain<Raising>(line.data() + at, hits);
    }
#else
    FindInBlockPlain<Raising>(line.data() + at, hits);
#endif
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
  std::uint32_t here = key_search_parts::Taken<Raising>(CharactersAt<3>(line.data() + at));
  for (int t = 0; t < threeCount_; ++t) {
    if (here == threeCharacters_[t]) Record(threes_[t], at);
  }
}

template void KeySearch::SearchTuned<true>(std::string_view line);

}  // namespace zorvand::log
