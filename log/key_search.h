// Looks for a fixed set of texts in a log line, all in one pass: the door
// keys and the caller markers that attribution tests on every line newer than
// the last run. The set is built once per scan.
//
// Each text is found with exact characters (the line is upper-cased already)
// at the position of its first occurrence. The pass looks at every second
// position only: a text of four characters or more that begins at position
// s has its characters s to s + 2 or s + 1 to s + 3 at an even position, so
// both are hashed into a table of 4096 entries that lists the texts under
// them, and the line's three characters at each even position are hashed
// the same way (eight positions at a time with SSE2); texts are compared
// only where the table lists some, a few times a line in a log. Texts of
// exactly three characters, of which a set holds few, are compared at every
// position directly (sixteen at a time with SSE2). A set with a text of one
// or two characters, or with more than MAX_THREES of three, is searched by
// a slower pass that looks at every position for the texts that begin with
// its character.
//
// Where the processor has AVX2, the pass by blocks is replaced by one over 32
// positions at a time that finds, for each position, which groups of texts
// may begin there (key_search_groups.cc); the plain and SSE2 forms of the pass
// by blocks stay, chosen by the platform::Tuning the search is built with.
// The steps of each pass over a block of positions, in each form, stand in
// platform/simd/ (FindTriples, GroupCandidates, AgreeingInRow).
//
// Most lines of a log repeat one another after their stamps ("User
// off-line", a door's line, a caller back on-line a few times a call): the
// search remembers the last 1024 or so lines it searched, by their
// characters from where it started, and gives what it found in one of
// them again when the same characters come, instead of searching.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/short_text.h"
#include "platform/simd/plain.h"
#include "platform/tuning.h"

namespace zorvand::log {

class KeySearch {
 public:
  static constexpr int MAX_KEYS = 128;   // every door key and the four markers
  static constexpr int MAX_THREES = 16;  // texts of three characters the pass compares
  using Key = core::ShortText<40>;

  // tuning chooses the form of the pass (one that platform::CanRun); the
  // forms find the same.
  explicit KeySearch(platform::Tuning tuning = platform::BestTuning());

  // Adds a text to look for and returns its number; a text equal to one
  // already added gets that one's number. key must not be empty (an empty
  // text would be found everywhere), and at most MAX_KEYS different texts
  // can be added.
  int Add(const Key& key);

  // Readable bytes that SearchRaising needs after its line: the look-up of
  // the lines remembered takes TAIL_BYTES from where the search starts, and
  // the widest form loads 32 characters from each of the line's last
  // positions.
  static constexpr std::size_t SEARCH_PADDING = platform::plain::TAIL_BYTES;
  static_assert(SEARCH_PADDING >= 32 + 3);

  // Looks for every text in line (at most 255 characters) with "a" to "z"
  // raised to "A" to "Z", without raising a copy first. line must be
  // followed by SEARCH_PADDING readable bytes (of any value), as the line
  // reader's lines are. Afterwards Position gives the results for that line.
  // The search starts at position from: the caller knows that no text
  // begins before it (NoneBeginsWithin).
  void SearchRaising(std::string_view line, std::size_t from = 0);

  // The search remembers the lines it searched lately (key_search.cc), by
  // default in 1024 places; a search that no helper's copy runs beside, on
  // a log read in turn, may keep 8192, for the callers' lines: a log holds
  // some thousands of them that come again (a caller's name with each of
  // the speeds), which push each other and the lines of the doors out of
  // the smaller table. Each thread that searches keeps its own table, so
  // the copies of the helpers keep the smaller one. Call before the first
  // search.
  void RememberManyLines();

  // Whether no text can begin at any position of a line that opens as
  // pattern, which may end inside it: a "9" of the pattern stands for any
  // digit, any other character for itself. The texts are compared as the
  // search compares them, raised.
  bool NoneBeginsWithin(std::string_view pattern) const;

  // The form of the pass the search takes.
  platform::Tuning Tuning() const { return tuning_; }

  // Where the first occurrence of text number key begins in the last line
  // searched, counting from 1, or 0 when it does not occur there.
  int Position(int key) const { return positions_[key]; }

  // The numbers of the texts found in the last line searched, each once, in
  // the order of their first occurrences; texts that first occur at the same
  // position by number.
  std::span<const std::int16_t> Found() const {
    return std::span<const std::int16_t>(found_.data(), foundCount_);
  }

 private:
  static constexpr int HASH_BITS = platform::plain::TRIPLE_HASH_BITS;
  static constexpr std::size_t BLOCK = platform::plain::TRIPLE_BLOCK;  // positions in one step
  static_assert(SEARCH_PADDING >= BLOCK + 2);
  static constexpr unsigned TripleHash(std::uint32_t three) {
    return platform::plain::TripleHash(three);
  }

  // A text under one hash: the three characters hashed begin at Offset in it.
  struct Listing {
    std::int16_t Key = 0;
    std::uint8_t Offset = 0;
    std::uint16_t Next = 0;  // 1 + the next listing under the same hash; 0 ends
  };
  void List(int key, std::uint8_t offset);
  void StartSearch();
  // Raising: the line's characters are taken raised, as LogLine holds them.
  template <bool Raising>
  void SearchTuned(std::string_view line, std::size_t from);
  template <bool Raising, platform::Tuning Form>
  void SearchByBlocks(std::string_view line, std::size_t from);
  // The pass of 32 positions at a time (key_search_groups.cc).
  void GroupText(int key);
  double GroupCostWith(int group, std::string_view text) const;
  template <bool Raising>
  ZORVAND_AVX2_CODE void SearchByGroups(std::string_view line, std::size_t from);
  template <bool Raising>
  ZORVAND_AVX2_CODE void MatchGroups(std::string_view line, std::size_t at, unsigned groups);
  template <bool Raising>
  bool RestMatches(int key, std::string_view line, std::size_t at) const;
  template <bool Raising>
  void MatchListings(std::string_view line, std::size_t even, int listing);
  template <bool Raising>
  void MatchThrees(std::string_view line, std::size_t at);
  template <bool Raising>
  bool MatchesAt(int key, std::string_view line, std::size_t at) const;
  void SearchEveryPosition(std::string_view line, std::size_t from);
  void MarkBeginning(const Key& key);
  void Match(std::string_view line, std::size_t at);
  void Record(int key, std::size_t at);
  void SortFound();

  static constexpr int NONE = -1;

  platform::Tuning tuning_;
  std::array<Key, MAX_KEYS> keys_{};
  std::array<std::uint32_t, MAX_KEYS> prefixes_{};  // the first four characters of each text
  // The pass by blocks: the table of listings by hash (1 + the first, 0 for
  // none), and the texts of three with their characters, one block of
  // sixteen copies of each character for SSE2 to compare with.
  std::array<std::uint16_t, 1 << HASH_BITS> firstListing_{};
  std::array<Listing, 2 * MAX_KEYS> listings_{};
  int listingCount_ = 0;
  std::array<std::int16_t, MAX_THREES> threes_{};
  std::array<std::uint32_t, MAX_THREES> threeCharacters_{};
  alignas(16) std::array<std::array<char, BLOCK>, 3 * MAX_THREES> threeColumns_{};
  int threeCount_ = 0;
  // The pass by groups: each text of four characters or more is in one of
  // the first GROUPS - 1 groups, those of three in the last. For each of the
  // first four characters of a text, a table by the low four bits of a
  // character and one by the high four has the bit of the text's group set,
  // each table twice over, as AVX2 looks up sixteen bytes in each half of a
  // vector.
  static constexpr int GROUPS = 8;
  alignas(32) platform::plain::GroupTableSet groupTables_{};
  // The texts of each group, in rows of eight as AVX2 compares them: the
  // first four characters of each (three for a text of three), the mask of
  // those in four characters, and its number. A row is filled up with
  // entries that match nothing.
  static constexpr int GROUP_ROW = 8;
  static constexpr int GROUP_ENTRIES = MAX_KEYS + GROUP_ROW;
  alignas(32) std::array<std::array<std::uint32_t, GROUP_ENTRIES>, GROUPS> groupBeginnings_{};
  alignas(32) std::array<std::array<std::uint32_t, GROUP_ENTRIES>, GROUPS> groupMasks_{};
  std::array<std::array<std::int16_t, GROUP_ENTRIES>, GROUPS> groupKeys_{};
  std::array<int, GROUPS> groupSize_{};
  unsigned manyRows_ = 0;  // the groups of more than one row
  // Each text followed by zeros, so that it can be read eight characters at
  // a time.
  static constexpr std::size_t PADDED_KEY = 48;
  std::array<std::array<char, PADDED_KEY>, MAX_KEYS> paddedKeys_{};
  // The pass over every position: texts by first character, and the
  // beginnings of the texts, the first three characters of the longer ones,
  // hashed, and the pairs that can begin a text of one or two.
  bool everyPosition_ = false;
  std::array<std::int16_t, MAX_KEYS> next_{};  // next text with the same first character
  std::array<std::int16_t, 256> byFirst_{};    // first text that begins with a character
  std::array<std::uint64_t, 65536 / 64> triples_{};
  std::array<std::uint64_t, 65536 / 64> pairs_{};
  // The line raised, for the pass over every position and the comparisons
  // of the pass by groups, with room for the loads that run past it.
  std::array<char, 255 + SEARCH_PADDING> raised_{};
  std::array<std::int16_t, MAX_KEYS> positions_{};
  std::array<std::int16_t, MAX_KEYS> found_{};
  int foundCount_ = 0;
  int count_ = 0;

  // The lines searched lately and what was found in them (key_search.cc).
  static constexpr int REMEMBERED_BITS = 10;       // 1024 lines
  static constexpr int MANY_REMEMBERED_BITS = 13;  // 8192 lines, 640 KB
  static constexpr int REMEMBERED_FOUND = 6;       // texts found that a line keeps
  struct alignas(16) Remembered {
    std::array<unsigned char, platform::plain::TAIL_BYTES> Tail{};
    std::uint8_t From = 0;
    std::uint8_t Length = 0;  // 0: no line here yet
    std::uint8_t Count = 0;
    std::array<std::int8_t, REMEMBERED_FOUND> Keys{};
    std::array<std::uint8_t, REMEMBERED_FOUND> Positions{};
  };
  static_assert(MAX_KEYS <= 128, "a remembered text's number fits a byte, as its position does");
  bool Recall(std::string_view line, std::size_t from, Remembered*& place);
  void Remember(Remembered& place, std::size_t from, std::size_t length);
  // Made at the first search, so that a copy of the search made before
  // (one for each thread that searches) takes no memory until it searches.
  std::vector<Remembered> remembered_;
  int rememberedBits_ = REMEMBERED_BITS;
  alignas(16) std::array<unsigned char, platform::plain::TAIL_BYTES> tail_{};
};

}  // namespace zorvand::log
