#include "history/kept_rows.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/history_table.h"
#include "history/history_csv.h"
#include "history/history_period.h"

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";
const core::Date LAST{2026, 12, 20};

std::int64_t Day(const core::Date& date) { return core::DayCount(date); }

// Forty days of rows over three doors: door 1 renamed halfway, callers
// whose names differ only in letter case from day to day (one caller for
// the lists, named as first met), a caller with no visit, and counts at
// the history's largest, so that every rule of the sums is at work.
std::vector<std::string> Lines() {
  static const char* const callers[] = {"ANN", "Ann", "BOB", "Bob", "ZED"};
  std::vector<std::string> lines;
  for (std::int64_t day = Day(LAST) - 39; day <= Day(LAST); ++day) {
    std::string date = core::IsoDateText(core::DateOfDayCount(day));
    for (int door = 1; door <= 3; ++door) {
      std::string name = door == 1 ? (day < Day(LAST) - 10 ? "TW" : "TRADE WARS") : "LORD";
      if (door == 3) name = "BRE";
      for (int c = 0; c < 5; ++c) {
        if ((day + door + c) % 3 == 0) continue;
        // One of each pair of names a day: the order stays strict.
        if (c < 4 && (day % 2 == 0) != (c % 2 == 0)) continue;
        std::string visits = c == 4 ? "0" : "1";
        std::string minutes =
            day >= Day(LAST) - 3 && c == 0 ? std::to_string(core::MAX_HISTORY_COUNT) : "7";
        lines.push_back(date + "," + std::to_string(door) + "," + name + "," + callers[c] + ",1," +
                        visits + "," + minutes + "\n");
      }
    }
  }
  return lines;
}

std::string Text(const std::vector<std::string>& lines) {
  std::string text = HEADER;
  for (const std::string& line : lines) text += line;
  return text;
}

ListSums Periods() {
  const HistoryPeriod periods[] = {PeriodEndingOn(LAST, WEEK_DAYS), PeriodEndingOn(LAST, 31)};
  return ListSums(periods);
}

// The sums as text, every figure and name, to compare whole.
std::string Shown(const ListSums& lists) {
  std::ostringstream out;
  for (const PeriodSums& period : lists.Periods()) {
    out << "period\n";
    for (const DoorSum& door : period.Doors()) {
      out << door.DoorPlace << ' ' << door.Name << ' ' << door.Figures.Entries << ' '
          << door.Figures.Visits << ' ' << door.Figures.Minutes << ' ' << door.Figures.Callers
          << '\n';
    }
    for (const CallerSum& caller : period.Callers()) {
      out << caller.Name << ' ' << caller.Figures.Entries << ' ' << caller.Figures.Visits << ' '
          << caller.Figures.Minutes << ' ' << caller.Visited.count() << '\n';
    }
  }
  return out.str();
}

HeldTail Held(const std::string& text) {
  HeldTail held;
  held.StartAt(text.size(), text);
  return held;
}

struct Split {
  unsigned helpers;
  std::uint64_t minPiece;
};
const Split SPLITS[] = {{0, KEPT_PIECE_MIN}, {1, 1}, {3, 100}, {7, 1}, {15, 1000}};

// However the lines are split among threads, the sums are those of the
// rows added in turn, from the first day of the lists on.
TEST(KeptRowsTest, PiecesSumAsTheRowsInTurn) {
  const std::string text = Text(Lines());
  core::HistoryTable table;
  ASSERT_FALSE(ParseHistory(text, table));
  const std::int64_t listsFrom = Day(LAST) - 30;
  ListSums expected = Periods();
  for (const core::HistoryRow& row : table.Rows) {
    if (Day(row.Date) >= listsFrom) expected.Add(row);
  }
  const std::string shown = Shown(expected);
  ASSERT_NE(shown.find("1 TRADE WARS"), std::string::npos);
  ASSERT_NE(shown.find(std::to_string(core::MAX_HISTORY_COUNT)), std::string::npos);
  const HeldTail held = Held(text);
  for (const Split& split : SPLITS) {
    ListSums lists = Periods();
    EXPECT_TRUE(SumKeptRows(held, HEADER.size(), text.size(), listsFrom, lists, split.helpers,
                            split.minPiece))
        << split.helpers << " helpers, pieces of " << split.minPiece;
    EXPECT_EQ(Shown(lists), shown) << split.helpers << " helpers, pieces of " << split.minPiece;
  }
}

// Two rows out of order, or the same row twice, or a line the run does not
// write, anywhere, refuse the rows however they are split: a piece's first
// row is compared with the last of the piece before (two pieces, split in
// the middle, are tried with the change at every line).
TEST(KeptRowsTest, ARowOutOfOrderOrNotAsWrittenAnywhereRefuses) {
  const std::vector<std::string> lines = Lines();
  const std::int64_t listsFrom = Day(LAST) - 30;
  for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
    std::vector<std::string> swapped = lines;
    std::swap(swapped[at], swapped[at + 1]);
    std::vector<std::string> twice = lines;
    twice[at + 1] = twice[at];
    std::vector<std::string> padded = lines;
    {
      // Minutes with a leading zero: read, but not as the run writes them.
      const std::string& line = lines[at];
      const std::size_t comma = line.rfind(',');
      std::string changed(line, 0, comma + 1);
      changed.push_back('0');
      changed.append(line, comma + 1);
      padded[at] = changed;
    }
    for (const auto& [name, changed] :
         {std::pair{"swapped", swapped}, std::pair{"twice", twice}, std::pair{"padded", padded}}) {
      const std::string text = Text(changed);
      const HeldTail held = Held(text);
      for (const Split& split : SPLITS) {
        if (at % 7 != 0 && !(split.helpers == 1 && split.minPiece == 1)) continue;
        ListSums lists = Periods();
        EXPECT_FALSE(SumKeptRows(held, HEADER.size(), text.size(), listsFrom, lists, split.helpers,
                                 split.minPiece))
            << name << " at line " << at << ", " << split.helpers << " helpers";
      }
    }
  }
}

}  // namespace
}  // namespace zorvand::history
