// The AVX2 forms of the tuned loops, for the processors that have it: each
// the loop of the same name in plain.h, giving the same result 32 bytes at
// a time, compiled for AVX2 by a target attribute while the rest of the
// program stays at the build's baseline. A caller takes them where its
// Tuning is Avx2 (platform/tuning.h); the inline ones only from a function
// compiled for AVX2 itself (ZORVAND_AVX2_CODE).
#pragma once

#include "platform/simd/plain.h"
#include "platform/simd/sse2.h"
#include "platform/tuning.h"

#if ZORVAND_AVX2
#include <immintrin.h>

namespace zorvand::platform::avx2 {

// --- The line ends of a text ---

// As LineEndMask, two steps of 32 bytes for a block.
ZORVAND_AVX2_CODE void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks);

// --- Raising a text ---

// Thirty-two characters raised at once, as RaisedSixteen raises sixteen.
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline void RaiseThirtyTwo(const char* from, char* to) {
  const __m256i toBottom = _mm256_set1_epi8(static_cast<char>(0x80 - 'a'));
  const __m256i pastZ = _mm256_set1_epi8(static_cast<char>(0x80 + 26));
  __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  __m256i lower = _mm256_cmpgt_epi8(pastZ, _mm256_add_epi8(chars, toBottom));
  chars = _mm256_sub_epi8(chars, _mm256_and_si256(lower, _mm256_set1_epi8(0x20)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), chars);
}

// The same thirty-two at a time, for a text followed by 31 readable bytes
// into a place with room for as many more: the last step runs past length
// into them.
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline void RaiseIntoPadded(const char* from,
                                                                     std::size_t length, char* to) {
  for (std::size_t at = 0; at < length; at += 32) RaiseThirtyTwo(from + at, to + at);
}

// Thirty-two at a time; the last step ends at length, over characters
// already raised, which it raises again from `from` to the same.
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline void RaiseInto(const char* from, std::size_t length,
                                                               char* to) {
  if (length < 32) return sse2::RaiseInto(from, length, to);
  for (std::size_t at = 0; at + 32 < length; at += 32) RaiseThirtyTwo(from + at, to + at);
  RaiseThirtyTwo(from + length - 32, to + length - 32);
}

// --- The key search's step over 32 positions by groups of texts ---

// The tables of a GroupTableSet in registers, loaded once per line.
struct GroupTables {
  __m256i Low[plain::GROUP_PLACES];
  __m256i High[plain::GROUP_PLACES];
};

[[gnu::always_inline]] ZORVAND_AVX2_CODE inline GroupTables LoadGroupTables(
    const plain::GroupTableSet& tables) {
  GroupTables loaded;
  for (std::size_t place = 0; place < plain::GROUP_PLACES; ++place) {
    loaded.Low[place] =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tables[2 * place].data()));
    loaded.High[place] =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tables[2 * place + 1].data()));
  }
  return loaded;
}

// One byte shuffle looks up 32 characters in a table of sixteen, so each
// place costs four steps for all 32 positions, and the bits of the four
// places are combined with "and". The high four bits are moved down in
// sixteen-bit lanes, and what came from the next byte cleared.
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline std::uint32_t GroupCandidates(
    const char* chars, const GroupTables& tables, std::uint8_t* groups) {
  const __m256i lowBits = _mm256_set1_epi8(0x0F);
  __m256i found = _mm256_set1_epi8(-1);
  for (std::size_t place = 0; place < plain::GROUP_PLACES; ++place) {
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chars + place));
    __m256i low = _mm256_and_si256(bytes, lowBits);
    __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowBits);
    __m256i admitted = _mm256_and_si256(_mm256_shuffle_epi8(tables.Low[place], low),
                                        _mm256_shuffle_epi8(tables.High[place], high));
    found = _mm256_and_si256(found, admitted);
  }
  auto candidates = ~static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(found, _mm256_setzero_si256())));
  if (candidates != 0) _mm256_storeu_si256(reinterpret_cast<__m256i*>(groups), found);
  return candidates;
}

// The four characters compared with the beginnings of a row of eight texts
// at once. masks and beginnings are 32-byte aligned.
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline unsigned AgreeingInRow(
    std::uint32_t four, const std::uint32_t* masks, const std::uint32_t* beginnings) {
  const __m256i here = _mm256_set1_epi32(static_cast<int>(four));
  __m256i rowMasks = _mm256_load_si256(reinterpret_cast<const __m256i*>(masks));
  __m256i rowBeginnings = _mm256_load_si256(reinterpret_cast<const __m256i*>(beginnings));
  __m256i same = _mm256_cmpeq_epi32(_mm256_and_si256(here, rowMasks), rowBeginnings);
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(same)));
}

}  // namespace zorvand::platform::avx2

#else

// A build without AVX2, where no Tuning is Avx2: the names stand for the
// forms it has.
namespace zorvand::platform::avx2 {
using plain::AgreeingInRow;
using plain::LineEndMasks;
using sse2::RaiseInto;
inline void RaiseIntoPadded(const char* from, std::size_t length, char* to) {
  plain::RaiseInto(from, length, to);
}
struct GroupTables {
  const plain::GroupTableSet* Tables = nullptr;
};
inline GroupTables LoadGroupTables(const plain::GroupTableSet& tables) { return {&tables}; }
inline std::uint32_t GroupCandidates(const char* chars, const GroupTables& tables,
                                     std::uint8_t* groups) {
  return plain::GroupCandidates(chars, *tables.Tables, groups);
}
}  // namespace zorvand::platform::avx2

#endif
