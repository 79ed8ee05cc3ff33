#include "history/history_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/calendar.h"
#include "history/history_csv.h"
#include "history/history_merge.h"
#include "platform/fake_platform.h"

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

struct HistoryFileTest : ::testing::Test {
  void SetUp() override { core::ResetRunState(*state); }
  platform::FakePlatform os;
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  StoredHistory stored;
};

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory) {
  state->History.Rows.resize(3);
  EXPECT_TRUE(LoadHistory(*state, stored, os));
  EXPECT_TRUE(state->History.Rows.empty());
  EXPECT_EQ(os.Terminal.Output, "");
}

TEST_F(HistoryFileTest, ReadsAndWritesTheFileWhole) {
  std::string text = HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-12-15,2,LORD,BOB,1,2,9\n";
  os.AddFile("ZORVHIST.CSV", text);
  ASSERT_TRUE(LoadHistoryRows(*state, os));
  ASSERT_EQ(state->History.Rows.size(), 2u);
  EXPECT_EQ(state->History.Rows[1].CallerName, "BOB");

  std::unique_ptr<platform::ReplacementFile> file = WriteHistory(*state, stored, os);
  EXPECT_EQ(os.Content("ZORVHIST.CSV"), text);  // not yet replaced
  EXPECT_EQ(os.Content("ZORVHIST.CS$"), text);
  file->Commit();
  EXPECT_FALSE(os.Content("ZORVHIST.CS$"));
}

TEST_F(HistoryFileTest, AFileThatCannotBeReadRefusesWithItsLine) {
  os.AddFile("ZORVHIST.CSV", HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-13-01,1,TW,ANN,1,1,5\n");
  core::Outcome loaded = LoadHistory(*state, stored, os);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.Refused().Words,
            "Error in ZORVHIST.CSV line 3: the date is not a day written YYYY-MM-DD");
  EXPECT_EQ(loaded.Refused().Why,
            "cannot read the history ZORVHIST.CSV: line 3: the date is not a day written "
            "YYYY-MM-DD");
  EXPECT_EQ(os.Terminal.Output, "");
  EXPECT_TRUE(state->History.Rows.empty());
  EXPECT_TRUE(os.Created.empty());
}

TEST_F(HistoryFileTest, MergesAgainstTodayOnTheClock) {
  os.Clock = {2026, 12, 20, 6, 0, 0};
  state->Settings.HistoryDays = 7;
  state->History.Rows = {core::HistoryRow{{2026, 12, 13}, 1, "TW", "ANN", 1, 1, 5},
                         core::HistoryRow{{2026, 12, 14}, 1, "TW", "ANN", 1, 1, 5},
                         core::HistoryRow{{2026, 12, 14}, 1, "TW", "ANN", 0, 1, 2}};
  MergeHistory(*state, stored, os, 30);
  ASSERT_EQ(state->History.Rows.size(), 1u);
  EXPECT_EQ(state->History.Rows[0].Visits, 2u);
  EXPECT_EQ(state->History.Rows[0].Minutes, 7u);
}

// The merge that keeps the older days' lines as text against the way the
// run merged before it: every row of the file read, this run's added,
// merged and written whole. The new file and the rows of the lists' month
// must come out the same, and the lines must be kept where they can be.
struct KeptLinesTest : ::testing::Test {
  static constexpr int LIST_DAYS = 30;

  void SetUp() override {
    core::ResetRunState(*state);
    os.Clock = {2026, 12, 20, 6, 0, 0};
    state->Settings.HistoryOn = true;
    state->Doors[1].Name = "TW";
    state->Doors[1].LogKey = "TW2002";
    state->Doors[2].Name = "LORD";
    state->Doors[2].LogKey = "LORD";
  }

  // Four rows a day, from `days` days before the run's day to the day
  // before it, as the run writes them.
  static core::HistoryTable DaysBefore(int days, const std::string& doorOne = "TW") {
    core::HistoryTable table;
    const std::int64_t today = core::DayCount({2026, 12, 20});
    for (std::int64_t day = today - days; day < today; ++day) {
      core::Date date = DateOf(day);
      for (int place : {1, 2}) {
        for (const char* caller : {"ANN", "BOB"}) {
          table.Rows.push_back({date, place, place == 1 ? doorOne : "LORD", caller, 1, 2,
                                static_cast<std::uint64_t>(day % 50)});
        }
      }
    }
    return table;
  }

  static core::Date DateOf(std::int64_t day) {
    for (core::Date date{2020, 1, 1};;) {
      if (core::DayCount(date) == day) return date;
      date = core::DayCount(date) < day ? NextDay(date) : date;
    }
  }

  static core::Date NextDay(core::Date date) {
    if (core::IsRealDate({date.Year, date.Month, date.Day + 1}))
      return {date.Year, date.Month, date.Day + 1};
    if (date.Month < 12) return {date.Year, date.Month + 1, 1};
    return {date.Year + 1, 1, 1};
  }

  struct Outcome {
    std::string File;
    std::vector<core::HistoryRow> MonthRows;
  };

  static std::vector<core::HistoryRow> MonthRowsOf(const std::vector<core::HistoryRow>& rows) {
    const std::int64_t first = core::DayCount({2026, 12, 20}) - (LIST_DAYS - 1);
    std::vector<core::HistoryRow> month;
    for (const core::HistoryRow& row : rows) {
      if (core::DayCount(row.Date) >= first) month.push_back(row);
    }
    return month;
  }

  Outcome AsBefore(const std::string& text, const std::vector<core::HistoryRow>& runRows) {
    core::HistoryTable whole;
    EXPECT_FALSE(ParseHistory(text, whole));
    whole.Rows.insert(whole.Rows.end(), runRows.begin(), runRows.end());
    MergeHistoryRows(whole, state->Doors, {2026, 12, 20}, state->Settings.HistoryDays);
    return {FormatHistory(whole), MonthRowsOf(whole.Rows)};
  }

  Outcome Now(const std::string& text, const std::vector<core::HistoryRow>& runRows) {
    os.AddFile("ZORVHIST.CSV", text);
    EXPECT_TRUE(LoadHistory(*state, stored, os));
    state->History.Rows = runRows;
    MergeHistory(*state, stored, os, LIST_DAYS);
    std::unique_ptr<platform::ReplacementFile> file = WriteHistory(*state, stored, os);
    return {os.Content("ZORVHIST.CS$").value_or(""), MonthRowsOf(state->History.Rows)};
  }

  platform::FakePlatform os;
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  StoredHistory stored;
};

TEST_F(KeptLinesTest, WritesWhatTheWholeMergeWrites) {
  const core::HistoryRow today{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 9};
  const core::HistoryRow newCaller{{2026, 12, 19}, 2, "LORD", "CAROL", 1, 1, 4};
  const core::HistoryRow intoOld{{2026, 11, 1}, 1, "TW", "BOB", 1, 3, 7};
  const core::HistoryRow tooOld{{2025, 1, 1}, 1, "TW", "BOB", 1, 3, 7};
  const core::HistoryRow future{{2027, 1, 5}, 2, "LORD", "ANN", 0, 1, 1};
  const core::HistoryRow tenDaysBack{{2026, 12, 10}, 1, "TW", "ANN", 2, 1, 30};
  std::string asWritten = FormatHistory(DaysBefore(90));
  std::string crlf;
  for (char c : asWritten) c == '\n' ? crlf += "\r\n" : crlf += c;
  struct Case {
    const char* what;
    std::string text;
    std::vector<core::HistoryRow> runRows;
    int historyDays;
    bool keepsLines;
  };
  const Case cases[] = {
      {"visits of today and yesterday", asWritten, {today, newCaller}, 400, true},
      {"old days dropped at the front", asWritten, {today}, 45, true},
      {"a visit added into a day before the month", asWritten, {intoOld, today}, 400, true},
      {"a visit ten days back, the days after it written anew",
       asWritten,
       {tenDaysBack},
       400,
       true},
      {"a visit of a day already dropped", asWritten, {tooOld}, 60, true},
      {"a visit after today", asWritten, {future}, 400, true},
      {"no visits", asWritten, {}, 400, true},
      {"every day dropped", asWritten, {today}, 1, false},
      {"a door renamed by the option file",
       FormatHistory(DaysBefore(90, "TRADE WARS")),
       {today},
       400,
       false},
      {"CR LF line ends", crlf, {today}, 400, false},
      {"an empty file", "", {today}, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state->Settings.HistoryDays = c.historyDays;
    Outcome before = AsBefore(c.text, c.runRows);
    Outcome now = Now(c.text, c.runRows);
    EXPECT_EQ(now.File, before.File);
    EXPECT_EQ(now.MonthRows, before.MonthRows);
    EXPECT_EQ(stored.KeptEnd > stored.KeptBegin, c.keepsLines);
  }
}

// The days of the month before the first this run adds to are rows for the
// lists but stay lines as they stand in the file: only the days from the
// first added to are written anew.
TEST_F(KeptLinesTest, WritesAnewOnlyFromTheFirstDayAddedTo) {
  std::string text = FormatHistory(DaysBefore(90));
  struct Case {
    const char* what;
    std::vector<core::HistoryRow> runRows;
    std::string keptUpTo;  // the first line not kept, or "" for the end
  };
  const Case cases[] = {
      {"today only", {{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 9}}, ""},
      {"yesterday", {{{2026, 12, 19}, 2, "LORD", "CAROL", 1, 1, 4}}, "2026-12-19,"},
      {"a day in the month", {{{2026, 12, 1}, 1, "TW", "BOB", 1, 1, 4}}, "2026-12-01,"},
      {"no visits", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome before = AsBefore(text, c.runRows);
    Outcome now = Now(text, c.runRows);
    EXPECT_EQ(now.File, before.File);
    EXPECT_EQ(now.MonthRows, before.MonthRows);
    std::size_t keptUpTo = c.keptUpTo.empty() ? text.size() : text.find("\n" + c.keptUpTo) + 1;
    EXPECT_EQ(stored.KeptEnd, keptUpTo);
  }
}

// A door no longer in the option file keeps its old name, so its lines can
// stay as they are; and a door whose lines carry two names is read whole.
TEST_F(KeptLinesTest, OnlyTheRunsOwnDoorsNeedTheirNames) {
  core::HistoryTable table = DaysBefore(60, "OLD NAME");
  state->Doors[1].LogKey = "";
  std::string text = FormatHistory(table);
  Outcome before = AsBefore(text, {});
  EXPECT_EQ(Now(text, {}).File, before.File);
  EXPECT_GT(stored.KeptEnd, stored.KeptBegin);

  state->Doors[1].LogKey = "TW2002";
  table.Rows.back().DoorName = "TW";
  std::sort(table.Rows.begin(), table.Rows.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Date, a.DoorPlace, a.CallerName) <
           std::tie(b.Date, b.DoorPlace, b.CallerName);
  });
  text = FormatHistory(table);
  before = AsBefore(text, {});
  EXPECT_EQ(Now(text, {}).File, before.File);
  EXPECT_EQ(stored.KeptEnd, stored.KeptBegin);
}

}  // namespace
}  // namespace zorvand::history
