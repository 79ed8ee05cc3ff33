// The pass of the key search over 32 positions of a line at a time, for the
// processors that have AVX2. For every position it finds which groups of
// texts may begin there, from the first four characters at that position:
// a character may stand at place i of a text of a group when the table of
// place i by its low four bits and the one by its high four bits both have
// the group's bit. One byte shuffle looks up 32 characters in a table of
// sixteen, so each place costs four steps for all 32 positions, and the
// bits of the four places are combined with "and". Only the texts of the
// groups found at a position are compared there, most positions of a log
// line have none, and the groups hold a few texts each.
//
// The tables are blind to case: for a letter of a text they admit its
// lower-case form too (its high four bits are two more), so the line is
// never raised; the comparison raises what it compares. They admit some
// characters that stand in no text (each table is the union of its group's
// texts), which the comparison turns away. Texts of three characters,
// grouped together, admit any fourth character. The step over 32 positions
// and the comparison of a row of eight beginnings are AVX2 loops of
// platform/simd/avx2.h (GroupCandidates, AgreeingInRow), beside their plain
// forms.
//
// Measured with bench/count_instructions.sh (a FrontDoor log of 30 MB, thirty
// doors), a full run took 281.8 M instructions with this pass against
// 346.7 M with the SSE2 pass by blocks (key_search_block.cc), which stays for
// the processors without AVX2, as the plain form stays for all; 1.33
// candidates a line of the benchmark's Opus log, most of them true finds.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "log/key_search.h"
#include "log/key_search_match.h"
#include "platform/simd/avx2.h"
#include "platform/tuning.h"

namespace zorvand::log {
namespace {

// Sets bit in both halves of a table, for each half of a vector.
void SetInTable(std::array<std::uint8_t, 32>& table, unsigned index, std::uint8_t bit) {
  table[index] |= bit;
  table[index + 16] |= bit;
}

}  // namespace

// What a group admits for the texts in it and text besides: the share of
// the characters each table of a place admits, multiplied over the places.
double KeySearch::GroupCostWith(int group, std::string_view text) const {
  auto bit = static_cast<std::uint8_t>(1u << group);
  double cost = 1;
  for (std::size_t place = 0; place < 4; ++place) {
    int admitted[2] = {0, 0};
    for (int half = 0; half < 2; ++half) {
      for (unsigned index = 0; index < 16; ++index) {
        bool in = groupTables_[2 * place + half][index] & bit;
        if (place < text.size()) {
          unsigned c = static_cast<unsigned char>(text[place]);
          unsigned mine = half == 0 ? c & 0xF : c >> 4;
          in = in || index == mine || (half == 1 && c >= 'A' && c <= 'Z' && index == mine + 2);
        }
        admitted[half] += in;
      }
    }
    cost *= admitted[0] * admitted[1] / 256.0;
  }
  return cost;
}

// A text goes into the group whose tables it widens least, so that the
// groups admit few characters that stand in none of their texts: a text
// that begins as one in a group already costs that group nothing.
void KeySearch::GroupText(int key) {
  std::string_view text = keys_[key].View();
  int group = GROUPS - 1;
  if (text.size() >= 4) {
    double least = 0;
    for (int g = 0; g < GROUPS - 1; ++g) {
      double added = GroupCostWith(g, text) - (groupSize_[g] > 0 ? GroupCostWith(g, "") : 0);
      if (g == 0 || added < least) {
        least = added;
        group = g;
      }
    }
  }
  std::copy(text.begin(), text.end(), paddedKeys_[key].begin());
  bool three = text.size() == 3;
  int entry = groupSize_[group]++;
  groupBeginnings_[group][entry] =
      three ? static_cast<std::uint32_t>(CharactersAt<3>(text.data())) : prefixes_[key];
  groupMasks_[group][entry] = three ? 0xFFFFFFu : 0xFFFFFFFFu;
  groupKeys_[group][entry] = static_cast<std::int16_t>(key);
  if (groupSize_[group] > GROUP_ROW) manyRows_ |= 1u << group;
  auto bit = static_cast<std::uint8_t>(1u << group);
  for (std::size_t place = 0; place < 4; ++place) {
    std::array<std::uint8_t, 32>& low = groupTables_[2 * place];
    std::array<std::uint8_t, 32>& high = groupTables_[2 * place + 1];
    if (place >= text.size()) {  // the fourth of a text of three: any
      for (unsigned index = 0; index < 16; ++index) {
        SetInTable(low, index, bit);
        SetInTable(high, index, bit);
      }
      continue;
    }
    unsigned c = static_cast<unsigned char>(text[place]);
    SetInTable(low, c & 0xF, bit);
    SetInTable(high, c >> 4, bit);
    if (c >= 'A' && c <= 'Z') SetInTable(high, (c >> 4) + 2, bit);
  }
}

// Whether the characters of a text after its first four stand in the line
// from at + 4 on, the first four having been compared already: eight at a
// time, the characters past the end of the text left out of the last
// comparison. The loads stay within the line and its padding, as the text
// fits in the line.
template <bool Raising>
[[gnu::always_inline]] inline bool KeySearch::RestMatches(int key, std::string_view line,
                                                          std::size_t at) const {
  std::size_t length = keys_[key].Length();
  if (length > line.size() - at) return false;
  const char* here = line.data() + at;
  const char* text = paddedKeys_[key].data();
  for (std::size_t i = 4; i < length; i += 8) {
    std::uint64_t taken = CharactersAt<8>(here + i);
    if constexpr (Raising) taken = RaisedEight(taken);
    std::uint64_t differ = taken ^ CharactersAt<8>(text + i);
    if (length - i < 8) differ &= (std::uint64_t{1} << 8 * (length - i)) - 1;
    if (differ != 0) return false;
  }
  return true;
}

// The texts of the groups found at a position, each compared where it would
// begin: the four characters there with the beginnings of a
// row of eight texts at once, and the rest of a text only where its
// beginning agrees. Positions come in order, so the first found is the first
// occurrence.
//
// Every group found has a first row; the rows after it are looked at only
// for a group of more than eight texts, which few doors hardly make: a
// loop over the rows kept more of the search's state in the processor's
// registers, and the compiler moved it to memory and back for each
// position.
template <bool Raising>
[[gnu::always_inline]] ZORVAND_AVX2_CODE inline void KeySearch::MatchGroups(std::string_view line,
                                                                            std::size_t at,
                                                                            unsigned groups) {
  auto four = static_cast<std::uint32_t>(
      key_search_parts::Taken<Raising>(CharactersAt<4>(line.data() + at)));
  if ((groups & manyRows_) == 0) {
    for (; groups != 0; groups &= groups - 1) {
      int group = std::countr_zero(groups);
      unsigned agree = platform::avx2::AgreeingInRow(four, groupMasks_[group].data(),
                                                     groupBeginnings_[group].data());
      for (; agree != 0; agree &= agree - 1) {
        int key = groupKeys_[group][std::countr_zero(agree)];
        if (positions_[key] == 0 && RestMatches<Raising>(key, line, at)) {
          positions_[key] = static_cast<std::int16_t>(at + 1);
          found_[foundCount_++] = static_cast<std::int16_t>(key);
        }
      }
    }
    return;
  }
  for (; groups != 0; groups &= groups - 1) {
    int group = std::countr_zero(groups);
    for (int row = 0; row < groupSize_[group]; row += GROUP_ROW) {
      unsigned agree = platform::avx2::AgreeingInRow(four, &groupMasks_[group][row],
                                                     &groupBeginnings_[group][row]);
      for (; agree != 0; agree &= agree - 1) {
        int key = groupKeys_[group][row + std::countr_zero(agree)];
        if (positions_[key] == 0 && RestMatches<Raising>(key, line, at)) {
          positions_[key] = static_cast<std::int16_t>(at + 1);
          found_[foundCount_++] = static_cast<std::int16_t>(key);
        }
      }
    }
  }
}

// Positions where three characters do not fit are left out of the last
// step; the loads past them read the padding after the line. The groups are
// found in the line as it is; once a position has some, the line is raised
// into a copy for the comparisons, once, instead of raising what each
// comparison takes.
template <bool Raising>
ZORVAND_AVX2_CODE void KeySearch::SearchByGroups(std::string_view line, std::size_t from) {
  if (line.size() < 3) return;
  constexpr std::size_t STEP = platform::plain::GROUP_STEP;
  std::size_t starts = line.size() - 2;
  const platform::avx2::GroupTables tables = platform::avx2::LoadGroupTables(groupTables_);
  std::string_view compared = line;
  bool raised = !Raising;
  alignas(32) std::uint8_t groups[STEP];
  for (std::size_t at = from; at < starts; at += STEP) {
    std::uint32_t candidates = platform::avx2::GroupCandidates(line.data() + at, tables, groups);
    std::size_t left = starts - at;
    if (left < STEP) candidates &= (std::uint32_t{1} << left) - 1;
    if (candidates == 0) continue;
    if (!raised) {
      // The line has the padding, and the copy the room, that the last
      // step runs into.
      platform::avx2::RaiseIntoPadded(line.data() + from, line.size() - from,
                                      raised_.data() + from);
      compared = std::string_view(raised_.data(), line.size());
      raised = true;
    }
    for (; candidates != 0; candidates &= candidates - 1) {
      int j = std::countr_zero(candidates);
      MatchGroups<false>(compared, at + static_cast<std::size_t>(j), groups[j]);
    }
  }
}

template void KeySearch::SearchByGroups<true>(std::string_view line, std::size_t from);

}  // namespace zorvand::log
