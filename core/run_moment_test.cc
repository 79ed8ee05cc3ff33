/*
 * Checks how the second up to which a run credits is worked out from the clock and the last-run
 * stamp. A table drives MomentOf, which touches no state, through stamps that are missing, behind,
 * ahead or unreadable, and through clocks just past a day, a year and a leap day. A second test
 * goes through SetRunMoment, to see what the run state keeps of the same result and what a reset
 * clears.
 */
#include "core/run_moment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zorvand::core {
namespace {

// Findings are compared as words so that a failed case prints a readable name instead of an enum
// value.
std::string FindingName(LastRunFinding finding) {
  switch (finding) {
    case LastRunFinding::None:
      return "none";
    case LastRunFinding::Before:
      return "before";
    case LastRunFinding::HoldsBack:
      return "holds back";
    case LastRunFinding::NotADate:
      return "not a date";
    case LastRunFinding::TooFarAhead:
      return "too far ahead";
  }
  return "?";
}

// At 08:00:00 the last whole second is 07:59:59, and the distance ahead is counted from there. A
// stamp of 08:00:00 is 1 second ahead and becomes the moment; 07:59:59 a day later is 86400 ahead,
// the furthest that still does; 08:00:00 a day later is 86401, so the moment stays 07:59:59.
TEST(RunMomentTest, TheClocksLastWholeSecondUnlessTheLastRunIsALittleAhead) {
  const platform::LocalTime eight = {2026, 12, 20, 8, 0, 0};
  static const struct {
    const char* name;
    platform::LocalTime clock;
    const char* lastRunDate;
    const char* lastRunTime;
    // The expected date and time with one space between, as the loop joins them.
    const char* moment;
    LastRunFinding finding;
  } cases[] = {
      {"initialised", eight, "", "", "261220 075959", LastRunFinding::None},
      {"yesterday", eight, "261219", "080000", "261220 075959", LastRunFinding::Before},
      {"the same second", eight, "261220", "075959", "261220 075959", LastRunFinding::Before},
      {"the clock's own second", eight, "261220", "080000", "261220 080000",
       LastRunFinding::HoldsBack},
      {"a few seconds ahead", eight, "261220", "080004", "261220 080004",
       LastRunFinding::HoldsBack},
      {"an hour ahead (summer time ended)", eight, "261220", "085959", "261220 085959",
       LastRunFinding::HoldsBack},
      {"24 hours ahead", eight, "261221", "075959", "261221 075959", LastRunFinding::HoldsBack},
      {"24 hours and a second ahead", eight, "261221", "080000", "261220 075959",
       LastRunFinding::TooFarAhead},
      {"years ahead", eight, "300101", "000000", "261220 075959", LastRunFinding::TooFarAhead},
      {"79 is 2079", eight, "791231", "235959", "261220 075959", LastRunFinding::TooFarAhead},
      {"99 is 1999, in the past", eight, "991231", "235959", "261220 075959",
       LastRunFinding::Before},
      {"month 13", eight, "261320", "080000", "261220 075959", LastRunFinding::NotADate},
      {"30 February", eight, "260230", "080000", "261220 075959", LastRunFinding::NotADate},
      {"hour 24", eight, "261220", "240000", "261220 075959", LastRunFinding::NotADate},
      {"second 60", eight, "261220", "075960", "261220 075959", LastRunFinding::NotADate},
      {"letters", eight, "ABCDEF", "GHIJKL", "261220 075959", LastRunFinding::NotADate},
      {"a padded hour", eight, "261220", " 80000", "261220 075959", LastRunFinding::NotADate},
      {"a short time", eight, "261220", "0800", "261220 075959", LastRunFinding::NotADate},
      {"a date alone", eight, "261220", "", "261220 075959", LastRunFinding::NotADate},
      // The second before the clock's, across midnight, a year's end and
      // a leap day.
      {"at midnight",
       {2026, 12, 21, 0, 0, 0},
       "261220",
       "120000",
       "261220 235959",
       LastRunFinding::Before},
      {"at new year", {2027, 1, 1, 0, 0, 0}, "", "", "261231 235959", LastRunFinding::None},
      {"after a leap day", {2028, 3, 1, 0, 0, 0}, "", "", "280229 235959", LastRunFinding::None},
      {"a second after midnight",
       {2026, 12, 21, 0, 0, 1},
       "261220",
       "235958",
       "261221 000000",
       LastRunFinding::Before},
      {"ahead across midnight",
       {2026, 12, 21, 0, 0, 0},
       "261221",
       "000010",
       "261221 000010",
       LastRunFinding::HoldsBack},
  };
  // EXPECT lets the remaining rows run after a failure, and the row's name tells which one failed.
  for (const auto& c : cases) {
    RunMoment moment = MomentOf(c.lastRunDate, c.lastRunTime, c.clock);
    EXPECT_EQ(std::string(moment.Date.View()) + " " + std::string(moment.Time.View()), c.moment)
        << c.name;
    EXPECT_EQ(FindingName(moment.LastRun), FindingName(c.finding)) << c.name;
  }
}

TEST(RunMomentTest, TheRunKeepsTheClockAsReadAndItsMoment) {
  // On the heap, since the state holds its 100 door slots and 1000 user slots in arrays within
  // itself.
  auto state = std::make_unique<RunState>();
  ResetRunState(*state);
  state->LastRunDate = "261220";
  // Five seconds ahead of 07:59:59, so this stamp, not the clock, must become the moment.
  state->LastRunTime = "080004";
  const platform::LocalTime clock = {2026, 12, 20, 8, 0, 0};
  RunMoment moment = SetRunMoment(*state, clock);
  EXPECT_EQ(moment.LastRun, LastRunFinding::HoldsBack);
  // ASSERT stops the test here, because reading an empty optional below would be undefined.
  ASSERT_TRUE(state->RunClock.has_value());
  const platform::LocalTime& kept = *state->RunClock;
  // The clock is kept as read: neither one second back nor moved to the stamp.
  EXPECT_EQ(std::to_string(kept.Year) + "-" + std::to_string(kept.Month) + "-" +
                std::to_string(kept.Day) + " " + std::to_string(kept.Hour) + ":" +
                std::to_string(kept.Minute) + ":" + std::to_string(kept.Second),
            "2026-12-20 8:0:0");
  EXPECT_EQ(state->MomentDate, "261220");
  EXPECT_EQ(state->MomentTime, "080004");

  ResetRunState(*state);
  EXPECT_FALSE(state->RunClock.has_value());
  EXPECT_TRUE(state->MomentDate.Empty() && state->MomentTime.Empty());
}

}  // namespace
}  // namespace zorvand::core
