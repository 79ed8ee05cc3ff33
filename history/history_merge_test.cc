/*
 * Runs MergeHistoryRows on small tables and checks the rows that are left: their order, their
 * sums, their door names and which days are dropped. The fixture sets up a door table with keyed
 * places, a place with a name but no key, and places with neither. Most tests turn the merged
 * table into lines of text, so that a single comparison covers every field and the order of the
 * rows.
 */
#include "history/history_merge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/calendar.h"

namespace zorvand::history {
namespace {

// The three figures come in the order entries, visits, minutes, which is also the order Texts
// prints them in. All three have one type, so a swap would compile.
core::HistoryRow Row(core::Date date, int place, std::string door, std::string caller,
                     std::uint64_t entries, std::uint64_t visits, std::uint64_t minutes) {
  return core::HistoryRow{date,    place,  std::move(door), std::move(caller),
                          entries, visits, minutes};
}

// One line per row in table order, such as "2026-12-14 1 TRADE WARS|BOB 3/4/40": date, place,
// door, caller, then entries/visits/minutes.
std::vector<std::string> Texts(const core::HistoryTable& table) {
  std::vector<std::string> texts;
  for (const core::HistoryRow& row : table.Rows) {
    texts.push_back(core::IsoDateText(row.Date) + " " + std::to_string(row.DoorPlace) + " " +
                    row.DoorName + "|" + row.CallerName + " " + std::to_string(row.Entries) + "/" +
                    std::to_string(row.Visits) + "/" + std::to_string(row.Minutes));
  }
  return texts;
}

// Places 1 to 3 have a name and a log key, place 3 under the name NONE. Place 4 has a name alone,
// and the places from 5 on are left as a new table has them.
struct MergeTest : ::testing::Test {
  void SetUp() override {
    doors = std::make_unique<core::DoorTable>();
    const char* names[][2] = {{"TRADE WARS", "TW2002"}, {"LORD", "LORD"}, {"NONE", "GAMES"}};
    // Door places count from 1 and the array from 0, hence slot - 1.
    for (int slot = 1; slot <= 3; ++slot) {
      (*doors)[slot].Name = names[slot - 1][0];
      (*doors)[slot].LogKey = names[slot - 1][1];
    }
    (*doors)[4].Name = "NAMED BUT NO KEY";
  }
  std::unique_ptr<core::DoorTable> doors;
};

TEST_F(MergeTest, OneRowPerDayDoorAndCallerInOrder) {
  core::HistoryTable table;
  // The second row is earlier than the first, so the sorted run at the front is one row long and
  // the rest is sorted and merged in. Even rows of the file that are out of order must end up in
  // place.
  table.Rows = {
      Row({2026, 12, 15}, 2, "OLD LORD", "BOB", 1, 1, 10),  // from the file
      Row({2026, 12, 14}, 1, "OLD TW", "BOB", 2, 3, 40),
      Row({2026, 12, 14}, 1, "TRADE WARS", "ANN", 1, 1, 5),  // this run's visits
      Row({2026, 12, 15}, 2, "LORD", "BOB", 1, 1, 7),
      Row({2026, 12, 15}, 2, "LORD", "BOB", 0, 1, 3),
      Row({2026, 12, 14}, 1, "TRADE WARS", "BOB", 1, 1, 0),
      Row({2026, 12, 15}, 1, "TRADE WARS", "bob", 1, 1, 0),
  };
  MergeHistoryRows(table, *doors, {2026, 12, 20}, 400);
  // BOB at place 2 sums three rows: entries 1+1+0, visits 1+1+1, minutes 10+7+3. The old door
  // names are gone, as both places have a key.
  EXPECT_EQ(Texts(table), (std::vector<std::string>{
                              "2026-12-14 1 TRADE WARS|ANN 1/1/5",
                              "2026-12-14 1 TRADE WARS|BOB 3/4/40",
                              "2026-12-15 1 TRADE WARS|bob 1/1/0",
                              "2026-12-15 2 LORD|BOB 2/3/20",
                          }));
}

// A place with a key takes this run's name, NONE too, so that a door the
// sysop took off the counts leaves the lists; a place with no key keeps
// the name it had.
TEST_F(MergeTest, PlacesThisRunDefinesTakeItsNamesNoneIncluded) {
  core::HistoryTable table;
  table.Rows = {
      Row({2026, 12, 14}, 3, "CHESS", "ANN", 1, 1, 5),
      Row({2026, 12, 14}, 4, "OTHELLO", "ANN", 1, 1, 5),
      Row({2026, 12, 14}, 5, "GO", "ANN", 1, 1, 5),
  };
  MergeHistoryRows(table, *doors, {2026, 12, 20}, 400);
  EXPECT_EQ(Texts(table), (std::vector<std::string>{"2026-12-14 3 NONE|ANN 1/1/5",
                                                    "2026-12-14 4 OTHELLO|ANN 1/1/5",
                                                    "2026-12-14 5 GO|ANN 1/1/5"}));
}

// A row goes when today less its day is historyDays or more. With 1, only today (0) and later days
// stay; with 400, 2025-11-16 is 399 days back and stays. A date after today gives a negative
// count, so no limit here drops it.
TEST_F(MergeTest, DaysOlderThanTheHistoryKeepsAreDropped) {
  static const struct {
    int historyDays;
    std::vector<std::string> kept;
  } cases[] = {
      {1, {"2026-12-20 1 TRADE WARS|ANN 1/1/0", "2027-01-02 1 TRADE WARS|ANN 1/1/0"}},
      {2,
       {"2026-12-19 1 TRADE WARS|ANN 1/1/0", "2026-12-20 1 TRADE WARS|ANN 1/1/0",
        "2027-01-02 1 TRADE WARS|ANN 1/1/0"}},
      {400,
       {"2025-11-16 1 TRADE WARS|ANN 1/1/0", "2026-12-19 1 TRADE WARS|ANN 1/1/0",
        "2026-12-20 1 TRADE WARS|ANN 1/1/0", "2027-01-02 1 TRADE WARS|ANN 1/1/0"}},
  };
  for (const auto& c : cases) {
    // Made anew for each case, as the merge removes rows from the table it is given.
    core::HistoryTable table;
    // 2025-11-15 is 400 days before 2026-12-20, and 1980 far older.
    for (core::Date date :
         {core::Date{1980, 1, 1}, core::Date{2025, 11, 15}, core::Date{2025, 11, 16},
          core::Date{2026, 12, 19}, core::Date{2026, 12, 20}, core::Date{2027, 1, 2}}) {
      table.Rows.push_back(Row(date, 1, "TW", "ANN", 1, 1, 0));
    }
    MergeHistoryRows(table, *doors, {2026, 12, 20}, c.historyDays);
    EXPECT_EQ(Texts(table), c.kept) << c.historyDays;
  }
}

// The sums of a key met twice stop at the history's largest count, 2^53 - 1,
// on either side of it.
TEST_F(MergeTest, SumsStopAtTheLargestCount) {
  constexpr std::uint64_t MAX = core::MAX_HISTORY_COUNT;
  // UINT64_MAX with 5 would wrap to 4 in a plain addition, so the sum has to be limited before it
  // can overflow. The first and last cases stay below the limit and must add up as usual.
  static const struct {
    std::uint64_t a;
    std::uint64_t b;
    std::uint64_t sum;
  } cases[] = {
      {MAX - 2, 1, MAX - 1}, {MAX - 1, 1, MAX}, {MAX - 1, 2, MAX},    {MAX, 0, MAX},
      {MAX, MAX, MAX},       {0, MAX, MAX},     {UINT64_MAX, 5, MAX}, {5, 1, 6},
  };
  for (const auto& c : cases) {
    core::HistoryTable table;
    // Both rows have one key and stay in this order, so Entries adds b to a while Minutes adds a
    // to b. Each case is thus tried both ways round.
    table.Rows = {Row({2026, 12, 14}, 1, "TW", "ANN", c.a, 1, c.b),
                  Row({2026, 12, 14}, 1, "TW", "ANN", c.b, 1, c.a)};
    MergeHistoryRows(table, *doors, {2026, 12, 20}, 400);
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Entries, c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(table.Rows[0].Visits, 2u);
    EXPECT_EQ(table.Rows[0].Minutes, c.sum) << c.b << " + " << c.a;
  }
}

}  // namespace
}  // namespace zorvand::history
