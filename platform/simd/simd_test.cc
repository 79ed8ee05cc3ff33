// Each tuned loop of platform/simd/ against its plain form, directly, on
// the inputs around its steps: every form this build holds and this
// processor runs. (The loops are also compared through the steps that use
// them: the line ends, the key search, the console's conversion, the
// history's names, the CRC-32.)
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/simd/avx2.h"
#include "platform/simd/plain.h"
#include "platform/simd/sse2.h"
#include "platform/tuning.h"

namespace zorvand::platform {
namespace {

// Texts of letters of both cases, digits, marks and high bytes, for the
// loops that raise and search.
std::string RandomText(std::mt19937& random, std::size_t size) {
  static const char BYTES[] = "aAzZ09 -_\x80\xE1\x1A\r\nON-LINEbackUSER";
  std::string text(size, '\0');
  for (char& c : text) c = BYTES[random() % (sizeof(BYTES) - 1)];
  return text;
}

ZORVAND_AVX2_CODE void RaiseWithAvx2(const std::string& text, std::string& copy) {
  avx2::RaiseInto(text.data(), text.size(), copy.data());
}

ZORVAND_AVX2_CODE void RaisePaddedWithAvx2(const std::string& text, std::size_t length,
                                           std::string& copy) {
  avx2::RaiseIntoPadded(text.data(), length, copy.data());
}

TEST(SimdTest, RaiseIntoAgreesForEveryLength) {
  std::mt19937 random(7);
  for (Tuning tuning : ALL_TUNINGS) {
    if (!CanRun(tuning)) continue;
    for (std::size_t length = 0; length <= 100; ++length) {
      std::string text = RandomText(random, length);
      std::string plainCopy(length + 8, '#');
      std::string tunedCopy(length + 8, '#');
      plain::RaiseInto(text.data(), length, plainCopy.data());
      if (tuning == Tuning::Avx2) {
        RaiseWithAvx2(text, tunedCopy);
      } else if (TakesSse2(tuning)) {
        sse2::RaiseInto(text.data(), length, tunedCopy.data());
      } else {
        plain::RaiseInto(text.data(), length, tunedCopy.data());
      }
      ASSERT_EQ(tunedCopy, plainCopy) << TuningName(tuning) << ", length " << length;
      ASSERT_EQ(plainCopy.substr(length), std::string(8, '#')) << "written past the text";
      // The padded form may run on through 31 bytes after the text.
      if (tuning == Tuning::Avx2) {
        std::string padded = text + std::string(31, 'z');
        std::string copy(length + 31, '#');
        RaisePaddedWithAvx2(padded, length, copy);
        ASSERT_EQ(copy.substr(0, length), plainCopy.substr(0, length)) << "padded, " << length;
      }
    }
  }
}

// The form of a text's first sixteen bytes: a digit, a character, or any,
// at each place; every byte value at every place.
TEST(SimdTest, FitsFormAgrees) {
  plain::TextForm form;
  const std::string shape = "> 99:99:99  9x9y";
  for (std::size_t i = 0; i < 16; ++i) {
    bool digit = shape[i] == '9';
    form.Base[i] = static_cast<std::uint8_t>(digit ? '0' : shape[i]);
    form.Span[i] = digit ? 9 : 0;
    form.Mask |= (i == 13 ? 0u : 1u) << i;  // place 13 is any character
  }
  const std::string fits = "> 08:05:30  1q2y";
  ASSERT_TRUE(plain::FitsForm(fits.data(), form));
  for (std::size_t at = 0; at < 16; ++at) {
    for (int code = 0; code < 256; ++code) {
      std::string text = fits;
      text[at] = static_cast<char>(code);
      ASSERT_EQ(sse2::FitsForm(text.data(), form), plain::FitsForm(text.data(), form))
          << "byte " << code << " at " << at;
    }
  }
}

// The key search's step over sixteen positions: the hashes' entries of
// the even positions and the texts of three, raising or not.
TEST(SimdTest, FindTriplesAgrees) {
  std::mt19937 random(11);
  std::vector<std::uint16_t> entries(1 << plain::TRIPLE_HASH_BITS);
  for (std::uint16_t& entry : entries) entry = random() % 3 == 0 ? random() % 50 + 1 : 0;
  const std::uint32_t threes[] = {static_cast<std::uint32_t>(plain::CharactersAt<3>("ON-")),
                                  static_cast<std::uint32_t>(plain::CharactersAt<3>("BAC")),
                                  static_cast<std::uint32_t>(plain::CharactersAt<3>("09 "))};
  alignas(16) std::array<char, plain::TRIPLE_BLOCK> columns[9];
  for (int t = 0; t < 3; ++t) {
    for (int i = 0; i < 3; ++i) columns[3 * t + i].fill(static_cast<char>(threes[t] >> (8 * i)));
  }
  for (int count = 0; count <= 3; ++count) {
    plain::TripleTable table{entries.data(), count, threes, columns};
    for (int round = 0; round < 500; ++round) {
      std::string text = RandomText(random, plain::TRIPLE_BLOCK + 2);
      plain::TripleHits want;
      plain::TripleHits got;
      plain::FindTriples<true>(text.data(), table, want);
      sse2::FindTriples<true>(text.data(), table, got);
      ASSERT_EQ(got.Listed, want.Listed) << "round " << round;
      ASSERT_EQ(got.Even, want.Even) << "round " << round;
      ASSERT_EQ(got.Threes, want.Threes) << "threes " << count << ", round " << round;
      plain::FindTriples<false>(text.data(), table, want);
      sse2::FindTriples<false>(text.data(), table, got);
      ASSERT_EQ(got.Threes, want.Threes) << "not raising, round " << round;
      ASSERT_EQ(got.Even, want.Even) << "not raising, round " << round;
    }
  }
}

// The step of the pass by groups over 32 positions, and the comparison of
// a row of eight beginnings.
ZORVAND_AVX2_CODE void CompareGroupSteps(std::mt19937& random) {
  plain::GroupTableSet tables{};
  for (auto& table : tables) {
    for (std::size_t i = 0; i < 16; ++i) {
      auto bits = static_cast<std::uint8_t>(random() & random());
      table[i] = table[i + 16] = bits;
    }
  }
  avx2::GroupTables loaded = avx2::LoadGroupTables(tables);
  for (int round = 0; round < 2000; ++round) {
    std::string text = RandomText(random, plain::GROUP_STEP + 3);
    std::uint8_t want[plain::GROUP_STEP] = {};
    std::uint8_t got[plain::GROUP_STEP] = {};
    std::uint32_t wantMask = plain::GroupCandidates(text.data(), tables, want);
    std::uint32_t gotMask = avx2::GroupCandidates(text.data(), loaded, got);
    ASSERT_EQ(gotMask, wantMask) << "round " << round;
    if (wantMask != 0) {
      ASSERT_EQ(std::string(got, got + plain::GROUP_STEP),
                std::string(want, want + plain::GROUP_STEP))
          << "round " << round;
    }
  }
  alignas(32) std::uint32_t masks[8];
  alignas(32) std::uint32_t beginnings[8];
  for (int round = 0; round < 2000; ++round) {
    auto four = static_cast<std::uint32_t>(random());
    for (int e = 0; e < 8; ++e) {
      masks[e] = random() % 2 ? 0xFFFFFFFFu : 0xFFFFFFu;
      beginnings[e] = random() % 3 == 0 ? four & masks[e] : static_cast<std::uint32_t>(random());
    }
    ASSERT_EQ(avx2::AgreeingInRow(four, masks, beginnings),
              plain::AgreeingInRow(four, masks, beginnings))
        << "round " << round;
  }
}

TEST(SimdTest, GroupStepsAgree) {
  if (!CanRun(Tuning::Avx2)) GTEST_SKIP() << "no AVX2 here";
  std::mt19937 random(13);
  CompareGroupSteps(random);
}

// The tail of a line for every length up to TAIL_BYTES, over padding of
// every kind: the same bytes and hash in both forms, zeros after the
// length; tails that differ in one byte within it differ, beyond it not.
TEST(SimdTest, TakeTailAndSameTailAgree) {
  std::mt19937 random(64);
  for (std::size_t length = 0; length <= plain::TAIL_BYTES; ++length) {
    std::string text = RandomText(random, length + plain::TAIL_BYTES);
    alignas(16) unsigned char plainTail[plain::TAIL_BYTES];
    alignas(16) unsigned char sse2Tail[plain::TAIL_BYTES];
    std::uint64_t hash = plain::TakeTail(text.data(), length, plainTail);
    for (std::size_t i = 0; i < plain::TAIL_BYTES; ++i) {
      ASSERT_EQ(plainTail[i], i < length ? static_cast<unsigned char>(text[i]) : 0)
          << "length " << length << " byte " << i;
    }
    if (!CanRun(Tuning::Sse2)) continue;
    ASSERT_EQ(sse2::TakeTail(text.data(), length, sse2Tail), hash) << "length " << length;
    ASSERT_TRUE(sse2::SameTail(plainTail, sse2Tail)) << "length " << length;
    ASSERT_TRUE(plain::SameTail(plainTail, sse2Tail)) << "length " << length;
    for (std::size_t at : {std::size_t{0}, length / 2, length + 1, length + 7}) {
      std::string other = text;
      other[at] = static_cast<char>(other[at] ^ 0x20);
      plain::TakeTail(other.data(), length, sse2Tail);
      bool same = at >= length;
      EXPECT_EQ(plain::SameTail(plainTail, sse2Tail), same) << "length " << length << " at " << at;
      EXPECT_EQ(sse2::SameTail(plainTail, sse2Tail), same) << "length " << length << " at " << at;
    }
  }
}

}  // namespace
}  // namespace zorvand::platform
