// The SSE2 forms of the tuned loops, for every x86-64 processor: each the
// loop of the same name in plain.h, in the same order, giving the same
// result sixteen bytes at a time. A caller takes them where its Tuning
// TakesSse2 (platform/tuning.h).
#pragma once

#include "platform/simd/plain.h"
#include "platform/tuning.h"

#if ZORVAND_SSE2
#include <emmintrin.h>

#include <utility>

namespace zorvand::platform::sse2 {

// Sixteen bytes, unaligned.
[[gnu::always_inline]] inline __m128i Load(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// --- Characters and words ---

// Raised applied to sixteen characters at once: "a" to "z" moved to the
// bottom of the signed range are the bytes below its 27th value.
[[gnu::always_inline]] inline __m128i RaisedSixteen(__m128i sixteen) {
  const __m128i toBottom = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
  const __m128i pastZ = _mm_set1_epi8(static_cast<char>(0x80 + 26));
  __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(sixteen, toBottom), pastZ);
  return _mm_sub_epi8(sixteen, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}

// --- The line ends of a text ---

// A byte is at most LAST_MARKED when the smaller of it and LAST_MARKED is it.
inline std::uint64_t LineEndMask(const char* block) {
  const __m128i last = _mm_set1_epi8(static_cast<char>(plain::LAST_MARKED));
  std::uint64_t mask = 0;
  for (std::size_t part = 0; part < plain::LINE_END_BLOCK / 16; ++part) {
    __m128i bytes = Load(block + 16 * part);
    __m128i marked = _mm_cmpeq_epi8(_mm_min_epu8(bytes, last), bytes);
    mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(marked))} << (16 * part);
  }
  return mask;
}

inline void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks) {
  for (std::size_t block = 0; block * plain::LINE_END_BLOCK < size; ++block) {
    masks[block] = LineEndMask(text + block * plain::LINE_END_BLOCK);
  }
}

// --- Raising a text ---

// Sixteen at a time; the last step ends at length, over characters already
// raised, which it raises again from `from` to the same.
inline void RaiseInto(const char* from, std::size_t length, char* to) {
  if (length < 16) return plain::RaiseInto(from, length, to);
  auto step = [from, to](std::size_t at) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), RaisedSixteen(Load(from + at)));
  };
  for (std::size_t at = 0; at + 16 < length; at += 16) step(at);
  step(length - 16);
}

// --- Searching a text ---

// The high bit of each of sixteen bytes at once.
inline const char* FindHigh(const char* at, const char* end) {
  for (; end - at >= 16; at += 16) {
    int high = _mm_movemask_epi8(Load(at));
    if (high != 0) return at + std::countr_zero(static_cast<unsigned>(high));
  }
  return plain::FindHigh(at, end);
}

// Taken as signed bytes, everything from 0x80 up is below the space, so
// two comparisons find the bytes outside printable ASCII; two more the
// comma and the quote. A name of a history is seldom longer than sixteen.
inline const char* FindNameStop(const char* at, const char* end) {
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i del = _mm_set1_epi8(0x7F);
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i quote = _mm_set1_epi8('"');
  for (; end - at >= 16; at += 16) {
    __m128i bytes = Load(at);
    __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, del)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, quote)));
    int mask = _mm_movemask_epi8(stops);
    if (mask != 0) return at + std::countr_zero(static_cast<unsigned>(mask));
  }
  return plain::FindNameStop(at, end);
}

// --- The form of a text's first sixteen bytes ---

// The offsets from Base of all sixteen at once, then what lies above Span
// as the unsigned saturating difference: zero where a byte fits.
inline bool FitsForm(const char* text, const plain::TextForm& form) {
  __m128i base = _mm_load_si128(reinterpret_cast<const __m128i*>(form.Base.data()));
  __m128i span = _mm_load_si128(reinterpret_cast<const __m128i*>(form.Span.data()));
  __m128i over = _mm_subs_epu8(_mm_sub_epi8(Load(text), base), span);
  auto fits =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())));
  return (fits & form.Mask) == form.Mask;
}

// --- The key search's step over a block of sixteen positions ---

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

// The hashes of the eight even positions at once: sixteen bits hold an even
// position's character and the next, and the same loaded two further on
// gives the third. The texts of three are compared at all sixteen positions
// at once, a block of sixteen copies of each of their characters against
// the characters at each position, and the next, and the one after. The
// entries are put into one vector as they are looked up, and the mask
// comes from it: stored one by one and read back as one vector, they would
// hold up the load.
template <bool Raising>
[[gnu::always_inline]] inline void FindTriples(const char* chars, const plain::TripleTable& table,
                                               plain::TripleHits& hits) {
  using plain::TRIPLE_BLOCK;
  using plain::TRIPLE_HASH_FACTORS;
  alignas(16) std::uint16_t hashes[TRIPLE_BLOCK / 2];
  auto load = [chars](std::size_t from) {
    __m128i loaded = Load(chars + from);
    return Raising ? RaisedSixteen(loaded) : loaded;
  };
  const __m128i low = _mm_set1_epi16(0xFF);
  __m128i pairs = load(0);  // each 16 bits: an even position and the next
  __m128i shifted = load(2);
  __m128i third = _mm_and_si128(shifted, low);
  __m128i sum = _mm_mullo_epi16(_mm_and_si128(pairs, low),
                                _mm_set1_epi16(static_cast<short>(TRIPLE_HASH_FACTORS[0])));
  sum = _mm_add_epi16(sum,
                      _mm_mullo_epi16(_mm_srli_epi16(pairs, 8),
                                      _mm_set1_epi16(static_cast<short>(TRIPLE_HASH_FACTORS[1]))));
  sum = _mm_add_epi16(
      sum, _mm_mullo_epi16(third, _mm_set1_epi16(static_cast<short>(TRIPLE_HASH_FACTORS[2]))));
  _mm_store_si128(reinterpret_cast<__m128i*>(hashes),
                  _mm_srli_epi16(sum, 16 - plain::TRIPLE_HASH_BITS));

  __m128i threes = _mm_setzero_si128();
  __m128i columns[3] = {pairs, table.ThreeCount > 0 ? load(1) : pairs, shifted};
  for (int t = 0; t < table.ThreeCount; ++t) {
    __m128i match = _mm_set1_epi8(-1);
    for (int i = 0; i < 3; ++i) {
      __m128i column =
          _mm_load_si128(reinterpret_cast<const __m128i*>(table.ThreeColumns[3 * t + i].data()));
      match = _mm_and_si128(match, _mm_cmpeq_epi8(columns[i], column));
    }
    threes = _mm_or_si128(threes, match);
  }
  hits.Threes = static_cast<std::uint32_t>(_mm_movemask_epi8(threes));

  __m128i entries =
      LookUpEntries(table.Entries, hashes, std::make_index_sequence<TRIPLE_BLOCK / 2>());
  _mm_store_si128(reinterpret_cast<__m128i*>(hits.Listed.data()), entries);
  __m128i none = _mm_cmpeq_epi16(entries, _mm_setzero_si128());
  hits.Even = ~static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(none, none))) & 0xFF;
}

// --- The lines the key search remembers ---

// As TakeTail, sixteen bytes a step; tail is 16-byte aligned.
[[gnu::always_inline]] inline std::uint64_t TakeTail(const char* text, std::size_t length,
                                                     unsigned char* tail) {
  const char* masks =
      reinterpret_cast<const char*>(plain::TAIL_MASKS.data()) + plain::TAIL_BYTES - length;
  __m128i folded = _mm_setzero_si128();
  for (std::size_t part = 0; part < plain::TAIL_BYTES / 16; ++part) {
    __m128i bytes = _mm_and_si128(Load(text + 16 * part), Load(masks + 16 * part));
    _mm_store_si128(reinterpret_cast<__m128i*>(tail + 16 * part), bytes);
    folded = _mm_xor_si128(folded, bytes);
  }
  auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(folded));
  auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(folded, folded)));
  return low * 0x9E3779B97F4A7C15u + high * 0xC2B2AE3D27D4EB4Fu;
}

// As SameTail; both are 16-byte aligned.
[[gnu::always_inline]] inline bool SameTail(const unsigned char* a, const unsigned char* b) {
  __m128i same = _mm_set1_epi8(-1);
  for (std::size_t part = 0; part < plain::TAIL_BYTES / 16; ++part) {
    __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(a + 16 * part));
    __m128i y = _mm_load_si128(reinterpret_cast<const __m128i*>(b + 16 * part));
    same = _mm_and_si128(same, _mm_cmpeq_epi8(x, y));
  }
  return _mm_movemask_epi8(same) == 0xFFFF;
}

}  // namespace zorvand::platform::sse2

#else

// A build without SSE2, where no Tuning TakesSse2: the names stand for the
// plain forms.
namespace zorvand::platform::sse2 {
using plain::FindHigh;
using plain::FindNameStop;
using plain::FindTriples;
using plain::FitsForm;
using plain::LineEndMask;
using plain::LineEndMasks;
using plain::RaiseInto;
using plain::SameTail;
using plain::TakeTail;
}  // namespace zorvand::platform::sse2

#endif
