// The pass of the key search by blocks of sixteen positions of a line. Each
// step looks at a block at once: the hashes of the three characters at its
// eight even positions, their entries in the table of listings, and where
// the texts of three characters begin (platform/simd/: FindTriples, in its
// plain and SSE2 forms, which the tests compare). The texts listed where an
// entry is found are then compared one by one.
//
// The steps and the loop over them are in one file, so that the compiler
// keeps what every step needs in registers across the blocks of a line.
#include <bit>

#include "log/key_search.h"
#include "log/key_search_match.h"
#include "log/log_line.h"
#include "platform/simd/plain.h"
#include "platform/simd/sse2.h"
#include "platform/tuning.h"

namespace zorvand::log {

template <bool Raising>
void KeySearch::SearchTuned(std::string_view line, std::size_t from) {
  if (tuning_ == platform::Tuning::Avx2) return SearchByGroups<Raising>(line, from);
  if (platform::TakesSse2(tuning_)) {
    return SearchByBlocks<Raising, platform::Tuning::Sse2>(line, from);
  }
  SearchByBlocks<Raising, platform::Tuning::Plain>(line, from);
}

// Positions where three characters do not fit are left out after each step.
template <bool Raising, platform::Tuning Form>
void KeySearch::SearchByBlocks(std::string_view line, std::size_t from) {
  if (line.size() < 3) return;
  std::size_t starts = line.size() - 2;  // positions where three characters fit
  const platform::plain::TripleTable table{firstListing_.data(), threeCount_,
                                           threeCharacters_.data(), threeColumns_.data()};
  platform::plain::TripleHits hits;
  for (std::size_t at = from; at < starts; at += BLOCK) {
    if constexpr (Form == platform::Tuning::Sse2) {
      platform::sse2::FindTriples<Raising>(line.data() + at, table, hits);
    } else {
      platform::plain::FindTriples<Raising>(line.data() + at, table, hits);
    }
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

template void KeySearch::SearchTuned<true>(std::string_view line, std::size_t from);

}  // namespace zorvand::log
