/*
 * Checks that a lookup gives the first row of its key, or appends an empty one, and that row
 * numbers stay right while the table of slots grows. The expected numbers follow the order of the
 * lookups, since each new key takes the next place at the end.
 */
#include "history/history_row_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvand::history {
namespace {

// The figures are not zero and the door name is old, so that a row found can be told from one
// appended.
core::HistoryRow Row(core::Date date, int place, const char* caller) {
  return {.Date = date,
          .DoorPlace = place,
          .DoorName = "OLD NAME",
          .CallerName = caller,
          .Entries = 3,
          .Visits = 4,
          .Minutes = 5};
}

TEST(HistoryRowIndexTest, FindsTheRowOfADayDoorAndCallerOrAppendsOne) {
  const core::Date day{2026, 12, 14};
  std::vector<core::HistoryRow> rows = {
      Row(day, 1, "ANN WALKER"),
      Row(day, 1, "ANN WALKER"),  // a second row of one key: the first is found
      Row(day, 2, "ANN WALKER"),
  };
  HistoryRowIndex index(rows);
  // The order matters: three rows stand at the start, so the new keys take 3, 4 and 5, and the
  // last two lookups must find rows appended earlier.
  static const struct {
    core::Date date;
    int place;
    const char* caller;
    std::size_t row;
  } cases[] = {
      {day, 1, "ANN WALKER", 0},
      {day, 2, "ANN WALKER", 2},
      {day, 1, "Ann Walker", 3},  // names are bytes: another letter case is another caller
      {{2026, 12, 15}, 1, "ANN WALKER", 4},
      {day, 3, "A CALLER WITH A NAME LONGER THAN FIFTEEN", 5},
      {day, 1, "Ann Walker", 3},
      {day, 3, "A CALLER WITH A NAME LONGER THAN FIFTEEN", 5},
  };
  for (const auto& c : cases) {
    // The text looked up is not the row's own: only bytes count.
    std::string caller = c.caller;
    EXPECT_EQ(index.RowFor({c.date, c.place, caller}, "NEW NAME"), c.row) << c.caller;
  }
  ASSERT_EQ(rows.size(), 6u);
  // The door name given to a lookup is used only for a new row; a row found keeps its own.
  EXPECT_EQ(rows[0].DoorName, "OLD NAME");
  EXPECT_EQ(rows[0].Visits, 4u);
  EXPECT_EQ(rows[5].DoorName, "NEW NAME");
  EXPECT_EQ(rows[5].CallerName, "A CALLER WITH A NAME LONGER THAN FIFTEEN");
  EXPECT_EQ(rows[5].Entries + rows[5].Visits + rows[5].Minutes, 0u);
}

TEST(HistoryRowIndexTest, RowsStayFoundAsTheTableGrows) {
  std::vector<core::HistoryRow> rows;
  HistoryRowIndex index(rows);
  // The first pass appends the rows, the second must find each where it was put. From 1024 slots
  // the table doubles at rows 513, 1025 and 2049.
  for (int pass = 0; pass < 2; ++pass) {
    for (int day = 1; day <= 28; ++day) {
      for (int place = 1; place <= 100; ++place) {
        // Day 1 at place 1 is row 0, and day 28 at place 100 is row 2799.
        std::size_t want = static_cast<std::size_t>((day - 1) * 100 + place - 1);
        ASSERT_EQ(index.RowFor({{2027, 2, day}, place, "BOB MARTIN"}, "LORD"), want)
            << "pass " << pass << " day " << day << " place " << place;
      }
    }
  }
  EXPECT_EQ(rows.size(), 2800u);
}

}  // namespace
}  // namespace zorvand::history
