/*
 * Pins how stamps are ordered, packed into numbers and joined from the run state. Two tables of
 * literal cases fix the text order against the last run and against the moment. The random test
 * then takes IsNewerThanLastRun as its reference for NewerLineTest, so it shows only that the two
 * agree, and the tables must show that the order itself is right. The last two tests check the
 * packed forms and the joined stamps by exact values.
 */
#include "log/line_stamp.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace zorvand::log {
namespace {

TEST(LineStampTest, NewerIsStrictlyGreaterAsText) {
  static const struct {
    const char* name;
    // Two stamps of twelve characters are compared as numbers; the empty and shorter rows go
    // through the string_view comparison instead. Literals with a high code are split because a
    // hex escape would otherwise take in the digits after it.
    const char* line;
    const char* lastRun;
    bool newer;
  } cases[] = {
      {"same stamp is not new", "261219235959", "261219235959", false},
      {"one second later", "261220000000", "261219235959", true},
      {"one second earlier", "261219235958", "261219235959", false},
      {"empty last run", "261219235959", "", true},
      {"shorter last run is its beginning", "261219235959", "2612192359", true},
      {"longer last run starting with the line", "2612", "261219235959", false},
      {"year decides before month", "270101000000", "261231235959", true},
      {"space day sorts before digits", "2612 5000000", "261201000000", false},
      {"letters sort after digits", "2612XX000000", "261231235959", true},
      {"high codes sort after ASCII",
       "2612\xB0"
       "1000000",
       "2612Z1000000", true},
      {"last run with a high code", "261231235959",
       "26123\x80"
       "000000",
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNewerThanLastRun(c.line, c.lastRun), c.newer) << c.name;
  }
}

// A line is newer for the run when it is after the last run and not after
// the run's moment, each as text.
TEST(LineStampTest, NewerMeansAfterTheLastRunAndNotAfterTheMoment) {
  static const struct {
    const char* name;
    const char* line;
    const char* lastRun;
    const char* moment;
    bool newer;
  } cases[] = {
      {"between", "261220070000", "261219080000", "261220075959", true},
      {"at the moment", "261220075959", "261219080000", "261220075959", true},
      {"a second after the moment", "261220080000", "261219080000", "261220075959", false},
      {"a day after the moment", "261221070000", "261219080000", "261220075959", false},
      {"at the last run", "261219080000", "261219080000", "261220075959", false},
      {"no moment bounds nothing", "301231235959", "261219080000", "", true},
      {"initialised, before the moment", "051220070000", "", "261220075959", true},
      {"initialised, after the moment", "261220080001", "", "261220075959", false},
      // As text, a year of the last century sorts after this one's.
      {"1999 after a moment of 2026", "991231235959", "", "261220075959", false},
      {"a moment held back at the last run", "261220080002", "261220080004", "261220080004", false},
      {"letters sort after the moment", "2612XX000000", "261219080000", "261220075959", false},
      {"a space sorts before it", "2612 5000000", "", "261220075959", true},
  };
  for (const auto& c : cases) {
    LineStamp line;
    // Copies without a terminator, so each line here must be twelve characters long; a shorter one
    // would leave zero bytes at the end of the stamp.
    std::string_view(c.line).copy(line.Chars.data(), STAMP_LENGTH);
    EXPECT_EQ(NewerLineTest(c.lastRun, c.moment).IsNewer(line), c.newer) << c.name;
  }
}

// The test made once per scan agrees with the comparison of texts, for
// last-run stamps and moments of every length and stamps that differ from
// the line in one place or more.
TEST(LineStampTest, NewerLineTestAgreesWithTheTextComparison) {
  // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(20261220);
  // 0x80 and 0xFF are negative where char is signed, and would sort before the digits if either
  // side compared them so.
  const char characters[] = {'0', '1', '2', '5', '9', ' ', 'A', '\x80', '\xFF'};
  auto character = [&] { return characters[random() % std::size(characters)]; };
  // A beginning of the line, zero to twelve characters long, with at most two places overwritten.
  // Independent random texts would mostly differ in the first character and seldom reach the
  // comparison of the last four.
  auto near = [&](const LineStamp& line) {
    std::string stamp(line.View().substr(0, random() % (STAMP_LENGTH + 1)));
    for (int change = random() % 3; change > 0 && !stamp.empty(); --change) {
      stamp[random() % stamp.size()] = character();
    }
    return stamp;
  };
  for (int round = 0; round < 20000; ++round) {
    LineStamp line;
    for (char& c : line.Chars) c = character();
    std::string lastRun = near(line);
    std::string moment = round % 4 == 0 ? "" : near(line);
    // An empty moment must be tested apart: as text every line is newer than it, which would make
    // every line too late.
    bool expected = IsNewerThanLastRun(line.View(), lastRun) &&
                    (moment.empty() || !IsNewerThanLastRun(line.View(), moment));
    ASSERT_EQ(NewerLineTest(lastRun, moment).IsNewer(line), expected)
        << "[" << line.View() << "] against [" << lastRun << "] and [" << moment << "]";
  }
}

TEST(LineStampTest, StampFromNumbersAndOrderKeys) {
  LineStamp stamp;
  SetStamp(stamp, CharactersAt<8>("26121908"), static_cast<std::uint32_t>(CharactersAt<4>("0530")));
  EXPECT_EQ(stamp.View(), "261219080530");
  const char text[] = "2612\xB0Z 9";
  EXPECT_EQ(OrderKeyOf(CharactersAt<8>(text), 8), TextOrderKey(text, 8));
  // With four characters the swapped bytes stand in the upper half of the number, and OrderKeyOf
  // must shift them down by 32 bits.
  EXPECT_EQ(OrderKeyOf(CharactersAt<4>(text + 4), 4), TextOrderKey(text + 4, 4));
  EXPECT_EQ(HourPart(CharactersAt<8>("08:05:30")), CharactersAt<2>("08"));
  EXPECT_EQ(MinuteSecondPart(CharactersAt<8>("08:05:30")), CharactersAt<4>("0530"));
}

TEST(LineStampTest, LastRunStampJoinsDateAndTime) {
  auto state = std::make_unique<core::RunState>();
  EXPECT_EQ(LastRunStamp(*state).View(), "");
  state->LastRunDate = "261219";
  state->LastRunTime = "080000";
  EXPECT_EQ(LastRunStamp(*state).View(), "261219080000");
  // A short date is not padded: four characters and six give a stamp of ten.
  state->LastRunDate = "2612";
  EXPECT_EQ(LastRunStamp(*state).View(), "2612080000");
  EXPECT_EQ(MomentStamp(*state).View(), "");
  state->MomentDate = "261220";
  state->MomentTime = "075959";
  EXPECT_EQ(MomentStamp(*state).View(), "261220075959");
}

}  // namespace
}  // namespace zorvand::log
