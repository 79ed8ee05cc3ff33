// The plain forms of the tuned loops: portable C++, written for clarity,
// in every build. Each loop of sse2.h and avx2.h stands here under the
// same name, in the same order, and gives the same result (the CRC-32's
// carry-less multiply of clmul.h has its plain form in crc32.cc); the
// tests and the fuzz targets compare them (platform/tuning.h says which
// form a caller takes). A few bit tricks over the eight bytes of a word,
// which need no processor of their own, are here too: they are what the
// plain forms and the steps around the loops share.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace zorvand::platform::plain {

// --- Characters and words ---

// The upper-case form of one character: only "a" to "z" change.
constexpr char Raised(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The Count (at most 8) characters at text as a number, the first in the
// lowest byte: one load on the usual little-endian host.
template <std::size_t Count>
std::uint64_t CharactersAt(const char* text) {
  static_assert(Count >= 1 && Count <= 8);
  if constexpr (std::endian::native == std::endian::little && (Count == 8 || Count == 4)) {
    std::conditional_t<Count == 8, std::uint64_t, std::uint32_t> word;
    std::memcpy(&word, text, Count);
    return word;
  } else {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < Count; ++i)
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return word;
  }
}

// Raised applied to each of eight characters held as CharactersAt<8> gives
// them, all at once: a byte's high bit is set where it lies in "a" to "z",
// and 0x20 is taken off there.
constexpr std::uint64_t RaisedEight(std::uint64_t eight) {
  constexpr std::uint64_t EACH = 0x0101010101010101;
  std::uint64_t low7 = eight & 0x7F * EACH;
  std::uint64_t fromA = low7 + (0x80 - 'a') * EACH;      // high bit: at least "a"
  std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * EACH;  // high bit: past "z"
  std::uint64_t lower = fromA & ~pastZ & ~eight & 0x80 * EACH;
  return eight - (lower >> 2);
}

// --- The line ends of a text (platform/line_ends.h) ---

inline constexpr std::size_t LINE_END_BLOCK = 64;
// The highest byte the mask marks: Ctrl-Z, the highest of the line ends.
inline constexpr unsigned char LAST_MARKED = 0x1A;

// Bit i is set when block[i] is at most LAST_MARKED. block must have
// LINE_END_BLOCK readable bytes.
inline std::uint64_t LineEndMask(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < LINE_END_BLOCK; ++i) {
    mask |= std::uint64_t{static_cast<unsigned char>(block[i]) <= LAST_MARKED} << i;
  }
  return mask;
}

// The masks of the blocks of text[0, size), one for each LINE_END_BLOCK
// bytes, into masks[0] on; the bytes up to the end of the last block must
// be readable, and what they hold past size is marked as it stands.
inline void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks) {
  for (std::size_t block = 0; block * LINE_END_BLOCK < size; ++block) {
    masks[block] = LineEndMask(text + block * LINE_END_BLOCK);
  }
}

// --- Raising a text ---

// The length characters from `from` raised into `to`, another place.
inline void RaiseInto(const char* from, std::size_t length, char* to) {
  for (std::size_t i = 0; i < length; ++i) to[i] = Raised(from[i]);
}

// The same where a tuned form may run on past length, through as many as
// 31 readable bytes after the text, into as many after the place.
inline void RaiseIntoPadded(const char* from, std::size_t length, char* to) {
  RaiseInto(from, length, to);
}

// --- Searching a text ---

// The first byte from 0x80 up in [at, end), or end (the console's
// conversion, platform/cp437.h).
inline const char* FindHigh(const char* at, const char* end) {
  while (at < end && static_cast<unsigned char>(*at) < 0x80) ++at;
  return at;
}

// The first byte in [at, end) that a plain name of the history may not
// hold: anything but printable ASCII, and the comma and the quote; or end
// (history/written_line.h).
inline const char* FindNameStop(const char* at, const char* end) {
  while (at < end && *at >= ' ' && *at <= '~' && *at != ',' && *at != '"') ++at;
  return at;
}

// --- The form of a text's first sixteen bytes ---

// Each byte b at position i fits when b - Base[i], as an unsigned byte, is
// at most Span[i] (a digit: Base "0", Span 9; one character: Span 0); only
// the positions whose bits Mask holds count.
struct TextForm {
  alignas(16) std::array<std::uint8_t, 16> Base{};
  alignas(16) std::array<std::uint8_t, 16> Span{};
  std::uint32_t Mask = 0;
};

// Whether text (16 readable bytes) has the form.
inline bool FitsForm(const char* text, const TextForm& form) {
  for (std::size_t i = 0; i < 16; ++i) {
    if ((form.Mask >> i & 1) == 0) continue;
    auto offset = static_cast<std::uint8_t>(static_cast<unsigned char>(text[i]) - form.Base[i]);
    if (offset > form.Span[i]) return false;
  }
  return true;
}

// --- The key search's step over a block of sixteen positions (log/key_search.h) ---

inline constexpr std::size_t TRIPLE_BLOCK = 16;
inline constexpr int TRIPLE_HASH_BITS = 12;
// The hash of three characters, first in the lowest byte: each times a
// factor of its own, summed in 16 bits, the top TRIPLE_HASH_BITS of the
// sum; sixteen bits are what SSE2 multiplies eight positions in.
inline constexpr std::uint16_t TRIPLE_HASH_FACTORS[3] = {0x9E37, 0x79B9, 0x7F4B};
constexpr unsigned TripleHash(std::uint32_t three) {
  unsigned sum = (three & 0xFF) * TRIPLE_HASH_FACTORS[0] +
                 (three >> 8 & 0xFF) * TRIPLE_HASH_FACTORS[1] +
                 (three >> 16 & 0xFF) * TRIPLE_HASH_FACTORS[2];
  return (sum & 0xFFFF) >> (16 - TRIPLE_HASH_BITS);
}

// What the step looks for: a table of 1 << TRIPLE_HASH_BITS entries by the
// hash of three characters (0: nothing listed under it), and the texts of
// exactly three characters, each as CharactersAt<3> gives it and as three
// blocks of sixteen copies of its characters.
struct TripleTable {
  const std::uint16_t* Entries = nullptr;
  int ThreeCount = 0;
  const std::uint32_t* Threes = nullptr;
  const std::array<char, TRIPLE_BLOCK>* ThreeColumns = nullptr;  // 3 * ThreeCount
};

// What one step finds in the TRIPLE_BLOCK positions from chars.
struct TripleHits {
  alignas(
      16) std::array<std::uint16_t, TRIPLE_BLOCK / 2> Listed;  // the entry at each even position
  std::uint32_t Even = 0;    // bit j: the entry at position 2j is not 0
  std::uint32_t Threes = 0;  // bit k: some text of three begins at position k
};

// The step: chars must have TRIPLE_BLOCK + 2 readable bytes; with Raising,
// the characters are taken raised. Inline, so that what it needs is set up
// once per line in the loop over the blocks.
template <bool Raising>
[[gnu::always_inline]] inline void FindTriples(const char* chars, const TripleTable& table,
                                               TripleHits& hits) {
  hits.Even = 0;
  for (std::size_t j = 0; j < TRIPLE_BLOCK / 2; ++j) {
    std::uint64_t three = CharactersAt<3>(chars + 2 * j);
    std::uint16_t entry =
        table.Entries[TripleHash(static_cast<std::uint32_t>(Raising ? RaisedEight(three) : three))];
    hits.Listed[j] = entry;
    hits.Even |= std::uint32_t{entry != 0} << j;
  }
  hits.Threes = 0;
  for (std::size_t k = 0; k < TRIPLE_BLOCK; ++k) {
    std::uint64_t three = CharactersAt<3>(chars + k);
    auto here = static_cast<std::uint32_t>(Raising ? RaisedEight(three) : three);
    for (int t = 0; t < table.ThreeCount; ++t) {
      hits.Threes |= std::uint32_t{here == table.Threes[t]} << k;
    }
  }
}

// --- The key search's step over 32 positions by groups of texts (log/key_search.h) ---

inline constexpr std::size_t GROUP_STEP = 32;
inline constexpr std::size_t GROUP_PLACES = 4;
// For each of the first four places of the texts, a table by the low four
// bits of a character and one by the high four, each 16 entries twice
// over (the two halves of an AVX2 vector): entry c of table 2 * place
// holds the bits of the groups whose texts may hold a character with low
// bits c at that place, table 2 * place + 1 those by the high bits.
using GroupTableSet = std::array<std::array<std::uint8_t, 32>, 2 * GROUP_PLACES>;

// For each of the GROUP_STEP positions from chars (GROUP_STEP + 3 readable
// bytes), the groups all four tables admit there, into groups[position];
// returns the mask of the positions with any. groups is left as it was
// when none has any.
inline std::uint32_t GroupCandidates(const char* chars, const GroupTableSet& tables,
                                     std::uint8_t* groups) {
  std::uint8_t found[GROUP_STEP];
  std::uint32_t candidates = 0;
  for (std::size_t at = 0; at < GROUP_STEP; ++at) {
    std::uint8_t admitted = 0xFF;
    for (std::size_t place = 0; place < GROUP_PLACES; ++place) {
      auto c = static_cast<unsigned char>(chars[at + place]);
      admitted &= tables[2 * place][c & 0xF] & tables[2 * place + 1][c >> 4];
    }
    found[at] = admitted;
    candidates |= std::uint32_t{admitted != 0} << at;
  }
  if (candidates != 0) std::memcpy(groups, found, GROUP_STEP);
  return candidates;
}

// Which of eight texts begin as four characters do: bit e is set when
// four, masked by masks[e], equals beginnings[e].
inline unsigned AgreeingInRow(std::uint32_t four, const std::uint32_t* masks,
                              const std::uint32_t* beginnings) {
  unsigned agree = 0;
  for (unsigned e = 0; e < 8; ++e) agree |= unsigned{(four & masks[e]) == beginnings[e]} << e;
  return agree;
}

// --- The lines the key search remembers (log/key_search.h) ---

// A line's characters from where its search starts, as a fixed number of
// bytes with zeros after its end, so that taking them, hashing them and
// comparing them with a line remembered costs no loop over the characters.
inline constexpr std::size_t TAIL_BYTES = 64;

// Ones for the characters of a text and zeros after them: the TAIL_BYTES
// bytes from TAIL_MASKS.data() + TAIL_BYTES - length.
constexpr std::array<unsigned char, 2 * TAIL_BYTES> TailMasks() {
  std::array<unsigned char, 2 * TAIL_BYTES> masks{};
  for (std::size_t i = 0; i < TAIL_BYTES; ++i) masks[i] = 0xFF;
  return masks;
}
inline constexpr std::array<unsigned char, 2 * TAIL_BYTES> TAIL_MASKS = TailMasks();

// The length characters (at most TAIL_BYTES) at text into tail, TAIL_BYTES
// bytes with zeros after them, and a hash of them: the words of each half
// of every sixteen bytes folded together by "exclusive or", each of the two
// multiplied. text must be followed by readable bytes up to TAIL_BYTES.
inline std::uint64_t TakeTail(const char* text, std::size_t length, unsigned char* tail) {
  const unsigned char* masks = TAIL_MASKS.data() + TAIL_BYTES - length;
  std::uint64_t folded[2] = {0, 0};
  for (std::size_t w = 0; w < TAIL_BYTES / 8; ++w) {
    std::uint64_t word;
    std::uint64_t mask;
    std::memcpy(&word, text + 8 * w, 8);
    std::memcpy(&mask, masks + 8 * w, 8);
    word &= mask;
    std::memcpy(tail + 8 * w, &word, 8);
    folded[w % 2] ^= word;
  }
  return folded[0] * 0x9E3779B97F4A7C15u + folded[1] * 0xC2B2AE3D27D4EB4Fu;
}

// Whether two tails as TakeTail makes them are the same.
inline bool SameTail(const unsigned char* a, const unsigned char* b) {
  return std::memcmp(a, b, TAIL_BYTES) == 0;
}

}  // namespace zorvand::platform::plain
