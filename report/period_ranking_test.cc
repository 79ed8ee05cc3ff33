#include "report/period_ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvand::report {
namespace {

using core::HistoryRow;

// The week from 27 December 2026 to 2 January 2027.
const history::HistoryPeriod WEEK = history::PeriodEndingOn({2027, 1, 2}, history::WEEK_DAYS);

core::HistoryTable Table(std::vector<HistoryRow> rows) {
  return core::HistoryTable{std::move(rows)};
}

std::string DoorList(const std::vector<PeriodDoor>& doors) {
  std::string list;
  for (const PeriodDoor& door : doors) {
    list += std::to_string(door.DoorPlace) + " " + door.Name + " " +
            std::to_string(door.Figures.Entries) + "/" + std::to_string(door.Figures.Visits) + "/" +
            std::to_string(door.Figures.Minutes) + "; ";
  }
  return list;
}

std::string CallerList(const std::vector<PeriodCaller>& callers) {
  std::string list;
  for (const PeriodCaller& caller : callers) {
    list += caller.Name + " " + std::to_string(caller.Figures.Entries) + "/" +
            std::to_string(caller.Figures.Visits) + "/" + std::to_string(caller.Figures.Minutes) +
            "; ";
  }
  return list;
}

TEST(PeriodRankingTest, DoorsSumTheDaysOfThePeriodAcrossTheYearEnd) {
  core::HistoryTable history = Table({
      {{2026, 12, 26}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 9, 9, 90},  // the day before
      {{2026, 12, 27}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 1, 2, 35},
      {{2026, 12, 31}, 1, "TRADE WARS 2002", "CAROL DUNN", 1, 1, 12},
      {{2027, 1, 2}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 1, 1, 7},
      {{2027, 1, 3}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 5, 5, 50},  // after the run's day
      {{2027, 1, 1}, 3, "USURPER", "CAROL DUNN", 2, 2, 40},
  });
  EXPECT_EQ(DoorList(RankPeriod(history, WEEK).Doors),
            "1 TRADE WARS 2002 3/4/54; 3 USURPER 2/2/40; ");
  EXPECT_EQ(CallerList(RankPeriod(history, WEEK).Callers),
            "CAROL DUNN 3/3/52; DAVE O'BRIEN 2/3/42; ");
}

// A door's callers are the different callers with a visit in the period,
// told apart as the callers' list tells them: a name in another letter case
// or with spaces around it is the same caller, on another day too; a day
// outside the period and a row without a visit (an edited file) bring none.
TEST(PeriodRankingTest, ADoorCountsItsDifferentCallers) {
  core::HistoryTable history = Table({
      {{2026, 12, 26}, 1, "TRADE WARS 2002", "IVY CHEN", 1, 1, 5},  // the day before
      {{2026, 12, 27}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 1, 2, 35},
      {{2026, 12, 28}, 1, "TRADE WARS 2002", "Dave O'Brien ", 1, 1, 10},
      {{2026, 12, 28}, 1, "TRADE WARS 2002", "CAROL DUNN", 1, 1, 12},
      {{2026, 12, 29}, 1, "TRADE WARS 2002", "ANN WALKER", 1, 1, 3},  // the sysop counts too
      {{2026, 12, 29}, 1, "TRADE WARS 2002", "JON ABARA", 0, 0, 0},
      {{2027, 1, 1}, 3, "USURPER", "CAROL DUNN", 2, 2, 40},
      {{2027, 1, 2}, 3, "USURPER", "CAROL DUNN", 1, 1, 20},
  });
  PeriodRanking ranking = RankPeriod(history, WEEK);
  ASSERT_EQ(ranking.Doors.size(), 2u) << DoorList(ranking.Doors);
  EXPECT_EQ(ranking.Doors[0].Name, "TRADE WARS 2002");
  EXPECT_EQ(ranking.Doors[0].Figures.Callers, 3u);
  EXPECT_EQ(ranking.Doors[1].Figures.Callers, 1u);
  for (const PeriodCaller& caller : ranking.Callers) {
    EXPECT_EQ(caller.Figures.Callers, 0u) << caller.Name;
  }
}

// The periods of the lists summed together count each its own callers: a
// caller whose visit is in the month and not in the week counts in the
// month's list only, and one caller's row of one period does not stand for
// another's.
TEST(PeriodRankingTest, PeriodsSummedTogetherCountTheirOwnCallers) {
  const history::HistoryPeriod month = history::PeriodEndingOn({2027, 1, 2}, 31);
  const std::vector<history::HistoryPeriod> periods = {WEEK, month};
  history::ListSums sums(periods);
  for (const HistoryRow& row : std::vector<HistoryRow>{
           {{2026, 12, 10}, 1, "TRADE WARS 2002", "IVY CHEN", 1, 1, 5},
           {{2026, 12, 12}, 2, "USURPER", "BOB MARTIN", 1, 1, 4},
           {{2026, 12, 27}, 1, "TRADE WARS 2002", "Dave O'Brien", 1, 2, 35},
           {{2026, 12, 28}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 1, 1, 10},
           {{2026, 12, 28}, 2, "USURPER", "IVY CHEN", 1, 1, 7},
       }) {
    sums.Add(row);
  }
  const PeriodRanking week = RankPeriod(sums.Periods()[0]);
  const PeriodRanking inMonth = RankPeriod(sums.Periods()[1]);
  ASSERT_EQ(week.Doors.size(), 2u) << DoorList(week.Doors);
  EXPECT_EQ(week.Doors[0].Figures.Callers, 1u);  // Dave, twice
  EXPECT_EQ(week.Doors[1].Figures.Callers, 1u);  // Ivy
  ASSERT_EQ(inMonth.Doors.size(), 2u) << DoorList(inMonth.Doors);
  EXPECT_EQ(inMonth.Doors[0].Name, "TRADE WARS 2002");
  EXPECT_EQ(inMonth.Doors[0].Figures.Callers, 2u);  // Ivy and Dave
  EXPECT_EQ(inMonth.Doors[1].Figures.Callers, 2u);  // Bob and Ivy
}

TEST(PeriodRankingTest, TiesKeepTheDoorPlaceThenTheName) {
  // Rows in no particular order; equal entries and equal minutes.
  core::HistoryTable history = Table({
      {{2027, 1, 1}, 5, "GLOBAL WAR", "HANK SCORPIO", 2, 2, 30},
      {{2027, 1, 1}, 2, "LEGEND OF THE RED DRAGON", "BOB MARTIN", 2, 3, 30},
      {{2027, 1, 2}, 4, "BLACKJACK", "ERIK LINDQVIST", 4, 4, 10},
      {{2027, 1, 2}, 3, "USURPER", "CAROL DUNN", 2, 2, 30},
  });
  EXPECT_EQ(DoorList(RankPeriod(history, WEEK).Doors),
            "4 BLACKJACK 4/4/10; 2 LEGEND OF THE RED DRAGON 2/3/30; 3 USURPER 2/2/30; "
            "5 GLOBAL WAR 2/2/30; ");
  EXPECT_EQ(CallerList(RankPeriod(history, WEEK).Callers),
            "BOB MARTIN 2/3/30; CAROL DUNN 2/2/30; HANK SCORPIO 2/2/30; ERIK LINDQVIST 4/4/10; ");
}

TEST(PeriodRankingTest, WhatAListLeavesOutAndWhichNameItShows) {
  core::HistoryTable history = Table({
      {{2027, 1, 2}, 2, "None", "ANN WALKER", 3, 3, 30},  // a door no longer counted
      {{2027, 1, 1}, 1, "TRADE WARS", "BOB MARTIN", 1, 1, 5},
      {{2027, 1, 2}, 1, "TRADE WARS 2002", "bob martin ", 1, 1, 5},  // renamed since
      {{2026, 12, 29}, 1, "TW", "Bob Martin", 1, 1, 5},
      {{2027, 1, 2}, 6, "BARREN REALMS ELITE", "FIONA MCKAY", 0, 0, 0},  // no visit
  });
  EXPECT_EQ(DoorList(RankPeriod(history, WEEK).Doors), "1 TRADE WARS 2002 3/3/15; ");
  EXPECT_EQ(CallerList(RankPeriod(history, WEEK).Callers), "BOB MARTIN 3/3/15; ")
      << "one caller in any letter case, named as first met, nothing from the NONE door";
}

TEST(PeriodRankingTest, AnEmptyPeriodHasNoRows) {
  core::HistoryTable history =
      Table({{{2026, 12, 1}, 1, "TRADE WARS 2002", "BOB MARTIN", 1, 1, 5}});
  EXPECT_TRUE(RankPeriod(history, WEEK).Doors.empty());
  EXPECT_TRUE(RankPeriod(history, WEEK).Callers.empty());
  EXPECT_TRUE(RankPeriod(core::HistoryTable{}, WEEK).Doors.empty());
}

// The sums of a period stop at the history's largest count, 2^53 - 1, so
// that the export gives every figure exactly.
TEST(PeriodRankingTest, SumsStopAtTheLargestCount) {
  constexpr std::uint64_t MAX = core::MAX_HISTORY_COUNT;
  static const struct {
    std::uint64_t first;
    std::uint64_t second;
    std::uint64_t sum;
  } cases[] = {
      {MAX - 6, 5, MAX - 1}, {MAX - 5, 5, MAX}, {MAX - 1, 5, MAX}, {MAX, MAX, MAX}, {7, 5, 12},
  };
  for (const auto& c : cases) {
    core::HistoryTable history = Table({
        {{2027, 1, 1}, 1, "TRADE WARS 2002", "BOB MARTIN", c.first, c.first, c.first},
        {{2027, 1, 2}, 1, "TRADE WARS 2002", "BOB MARTIN", c.second, c.second, c.second},
    });
    std::vector<PeriodDoor> doors = RankPeriod(history, WEEK).Doors;
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].Figures.Entries, c.sum) << c.first << " + " << c.second;
    EXPECT_EQ(doors[0].Figures.Visits, c.sum) << c.first << " + " << c.second;
    std::vector<PeriodCaller> callers = RankPeriod(history, WEEK).Callers;
    ASSERT_EQ(callers.size(), 1u);
    EXPECT_EQ(callers[0].Figures.Minutes, c.sum) << c.first << " + " << c.second;
  }
}

}  // namespace
}  // namespace zorvand::report
