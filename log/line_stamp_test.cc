/*
 * Checks the stamp comparison over a table of text pairs, then the joining of date and time on one
 * run state that is changed between expectations.
 */
#include "log/line_stamp.h"

#include <gtest/gtest.h>

#include <memory>

namespace zorvand::log {
namespace {

TEST(LineStampTest, NewerIsStrictlyGreaterAsText) {
  // Pairs of twelve characters each take the comparison by words; the empty, four- and
  // ten-character texts take the plain one. The literals break after \xB0 and \x80 because a hex
  // escape would swallow the digits that follow.
  static const struct {
    const char* name;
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

TEST(LineStampTest, LastRunStampJoinsDateAndTime) {
  auto state = std::make_unique<core::RunState>();
  EXPECT_EQ(LastRunStamp(*state).View(), "");
  state->LastRunDate = "261219";
  state->LastRunTime = "080000";
  EXPECT_EQ(LastRunStamp(*state).View(), "261219080000");
  // A four-character date moves the time up to the fifth place, giving ten characters.
  state->LastRunDate = "2612";
  EXPECT_EQ(LastRunStamp(*state).View(), "2612080000");
}

}  // namespace
}  // namespace zorvand::log
