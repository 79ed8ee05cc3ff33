// The step of the key search that looks at sixteen positions of a line at
// once: the hashes of the three characters at its eight even positions,
// their entries in the table of listings, and where the texts of three
// characters begin. SSE2 does it for all positions together where the
// target has it; a plain loop gives the same otherwise.
#include <cstring>

#include "log/key_search.h"
#include "log/log_line.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zorvand::log {

template <bool Raising>
void KeySearch::FindInBlock(const char* chars, BlockHits& hits) const {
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
  // The mask is gathered as the entries are looked up: read back from
  // memory as one vector, the stores of the entries would hold up the load.
  hits.Even = 0;
  for (std::size_t j = 0; j < BLOCK / 2; ++j) {
    std::uint16_t entry = firstListing_[hashes[j]];
    hits.Listed[j] = entry;
    hits.Even |= std::uint32_t{entry != 0} << j;
  }
}

template void KeySearch::FindInBlock<false>(const char* chars, BlockHits& hits) const;
template void KeySearch::FindInBlock<true>(const char* chars, BlockHits& hits) const;

}  // namespace zorvand::log
