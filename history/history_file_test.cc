#include "history/history_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/state_file.h"
#include "history/history_csv.h"
#include "history/history_merge.h"
#include "history/history_period.h"
#include "history/history_record.h"
#include "history/period_sums.h"
#include "platform/crc32.h"
#include "platform/fake_platform.h"

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";
constexpr int LIST_DAYS = 30;
const core::Date TODAY{2026, 12, 20};

// The periods of the lists: the week and the month that end with TODAY.
ListSums Periods(const core::Date& last = TODAY) {
  const HistoryPeriod periods[] = {PeriodEndingOn(last, WEEK_DAYS),
                                   PeriodEndingOn(last, LIST_DAYS)};
  return ListSums(periods);
}

// What the sums of each period hold: each door and caller with its figures.
std::string SumsText(const ListSums& sums) {
  std::string text;
  for (const PeriodSums& period : sums.Periods()) {
    // Appended piece by piece: gcc 12 takes a literal added to a string
    // for an overlapping copy.
    text.append("period from ").append(core::IsoDateText(period.Period().First)).append(":");
    for (const DoorSum& door : period.Doors()) {
      text.append(" ").append(std::to_string(door.DoorPlace)).append(" ").append(door.Name);
      text.append(" ").append(std::to_string(door.Figures.Entries));
      text.append("/").append(std::to_string(door.Figures.Visits));
      text.append("/").append(std::to_string(door.Figures.Minutes));
      text.append(" by ").append(std::to_string(door.Figures.Callers)).append(";");
    }
    for (const CallerSum& caller : period.Callers()) {
      text.append(" ").append(caller.Name);
      text.append(" ").append(std::to_string(caller.Figures.Entries));
      text.append("/").append(std::to_string(caller.Figures.Visits));
      text.append("/").append(std::to_string(caller.Figures.Minutes)).append(";");
    }
    text += "\n";
  }
  return text;
}

struct HistoryFileTest : ::testing::Test {
  void SetUp() override {
    core::ResetRunState(*state);
    os.Clock = {2026, 12, 20, 6, 0, 0};
    state->Settings.HistoryOn = true;
    // Both doors have a log key, so their names in the file are compared with these; a difference
    // makes the merge read the file whole.
    state->Doors[1].Name = "TW";
    state->Doors[1].LogKey = "TW2002";
    state->Doors[2].Name = "LORD";
    state->Doors[2].LogKey = "LORD";
  }

  // Records the file as a run that left it so would, with the door names
  // of `doors`.
  void RecordAsLeft(const core::DoorTable& doors) {
    std::unique_ptr<platform::InputFile> file = os.Open("ZORVHIST.CSV", platform::Access::Read);
    std::string text = *os.Content("ZORVHIST.CSV");
    std::string last = text.substr(text.size() - std::min<std::size_t>(text.size(), 65536));
    record = RecordOf("ZORVHIST.CSV", *file->Status(), last, DoorNamesChecksum(doors), "");
  }

  // What the commit leaves of the update: the file cut and the rows
  // appended, or the new file whole, or the file as it was.
  std::string Committed(const HistoryUpdate& update) {
    std::string staged = os.Content("ZORVHIST.CS$").value_or("");
    if (update.Whole) return staged;
    if (update.Append) return os.Content("ZORVHIST.CSV")->substr(0, update.Append->CutAt) + staged;
    return os.Content("ZORVHIST.CSV").value_or("");
  }

  platform::FakePlatform os;
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  StoredHistory stored;
  // The state file's record of the history, as the last run left it.
  std::optional<core::HistoryPlace> record;
};

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistoryWrittenWhole) {
  state->History.Rows = {core::HistoryRow{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 5}};
  ASSERT_TRUE(LoadHistory(*state, stored, os, record));
  EXPECT_TRUE(state->History.Rows.empty()) << "left for the scan";
  state->History.Rows = {core::HistoryRow{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 5}};
  HistoryUpdate update;
  ListSums lists = Periods();
  ASSERT_TRUE(StageHistory(*state, stored, os, lists, update));
  ASSERT_TRUE(update.Whole);
  EXPECT_EQ(os.Content("ZORVHIST.CS$"), HEADER + "2026-12-20,1,TW,ANN,1,1,5\n");
  ASSERT_TRUE(update.Left);
  EXPECT_EQ(update.Left->Size, os.Content("ZORVHIST.CS$")->size());
  EXPECT_EQ(SumsText(lists),
            "period from 2026-12-14: 1 TW 1/1/5 by 1; ANN 1/1/5;\n"
            "period from 2026-11-21: 1 TW 1/1/5 by 1; ANN 1/1/5;\n");
  EXPECT_TRUE(state->History.Rows.empty()) << "the rows of the run are in the file";
}

TEST_F(HistoryFileTest, AFileThatCannotBeReadRefusesWithItsLineBeforeTheScan) {
  os.AddFile("ZORVHIST.CSV", HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-13-01,1,TW,ANN,1,1,5\n");
  core::Outcome loaded = LoadHistory(*state, stored, os, record);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.Refused().Words,
            "Error in ZORVHIST.CSV line 3: the date is not a day written YYYY-MM-DD");
  EXPECT_EQ(loaded.Refused().Why,
            "cannot read the history ZORVHIST.CSV: line 3: the date is not a day written "
            "YYYY-MM-DD");
  EXPECT_EQ(os.Terminal.Output, "");
  EXPECT_TRUE(os.Created.empty());
  // The check without a run refuses the same line.
  core::Outcome checked = CheckHistoryLines(os);
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.Refused().Words, loaded.Refused().Words);
}

// The record is taken only for the very file it describes.
TEST_F(HistoryFileTest, AFileChangedSinceItWasRecordedIsReadWhole) {
  const std::string text = HEADER + "2026-12-14,1,TW,ANN,1,1,5\n";
  static const struct {
    const char* name;
    void (*change)(platform::FakePlatform&, const std::string&);
    bool asRecorded;
  } cases[] = {
      {"unchanged", [](platform::FakePlatform&, const std::string&) {}, true},
      {"written over in place",
       [](platform::FakePlatform& os, const std::string& t) { os.AddFile("ZORVHIST.CSV", t); },
       false},
      {"replaced by a new file",
       [](platform::FakePlatform& os, const std::string& t) {
         os.Remove("ZORVHIST.CSV");
         os.AddFile("ZORVHIST.CSV", t);
       },
       false},
  };
  for (const auto& c : cases) {
    os.Remove("ZORVHIST.CSV");
    os.AddFile("ZORVHIST.CSV", text);
    RecordAsLeft(state->Doors);
    c.change(os, text);
    ASSERT_TRUE(LoadHistory(*state, stored, os, record)) << c.name;
    EXPECT_EQ(stored.Record.has_value(), c.asRecorded) << c.name;
  }
  // A record whose last bytes do not sum as the file's, or none.
  RecordAsLeft(state->Doors);
  record->Checksum ^= 1;
  ASSERT_TRUE(LoadHistory(*state, stored, os, record));
  EXPECT_FALSE(stored.Record);
  ASSERT_TRUE(LoadHistory(*state, stored, os, std::nullopt));
  EXPECT_FALSE(stored.Record);
}

// A file as the last run left it: only its first row and its last days are
// read, and the commit cuts it where the first day this run adds to starts.
TEST_F(HistoryFileTest, ADailyRunReadsTheLastDaysAndCutsWhereItAdds) {
  core::HistoryTable table;
  const std::int64_t today = core::DayCount(TODAY);
  std::vector<std::string> callers;
  for (int caller = 0; caller < 40; ++caller)
    callers.push_back(std::to_string(10 + caller).insert(0, 1, 'C'));
  for (std::int64_t day = today - 300; day < today; ++day) {
    for (const std::string& caller : callers) {
      table.Rows.push_back({core::DateOfDayCount(day), 1, "TW", caller, 1, 2, 30});
    }
  }
  const std::string text = FormatHistory(table);
  os.AddFile("ZORVHIST.CSV", text);
  RecordAsLeft(state->Doors);
  ASSERT_TRUE(LoadHistory(*state, stored, os, record));
  ASSERT_TRUE(stored.Record);
  state->History.Rows = {core::HistoryRow{{2026, 12, 20}, 1, "TW", "ERIK", 1, 1, 5},
                         core::HistoryRow{{2026, 12, 19}, 1, "TW", "C10", 1, 1, 5}};
  HistoryUpdate update;
  ListSums lists = Periods();
  ASSERT_TRUE(StageHistory(*state, stored, os, lists, update));
  ASSERT_TRUE(update.Append);
  EXPECT_EQ(update.Append->CutAt, text.find("\n2026-12-19,") + 1);
  EXPECT_EQ(update.Append->LeftSize, text.size());
  std::vector<core::HistoryRow> rewritten(table.Rows.end() - 40, table.Rows.end());
  rewritten[0] = {{2026, 12, 19}, 1, "TW", "C10", 2, 3, 35};
  rewritten.push_back({{2026, 12, 20}, 1, "TW", "ERIK", 1, 1, 5});
  EXPECT_EQ(os.Content("ZORVHIST.CS$"), FormatHistoryRows(rewritten));
  // The 64 KiB at the end that prove the record (which hold the 30 days of
  // the lists), the 64 KiB before the cut and the first row: far less than
  // the 300 days.
  EXPECT_LE(os.BytesReadFrom("ZORVHIST.CSV"), 65536u + 2048 + 64);
  EXPECT_LT(os.BytesReadFrom("ZORVHIST.CSV"), text.size() / 4);
  // The month's 29 days before and the rows rewritten, summed for the lists.
  ListSums month = Periods();
  for (const core::HistoryRow& row : table.Rows) {
    if (row.Date >= core::Date{2026, 11, 21} && row.Date < core::Date{2026, 12, 19}) {
      month.Add(row);
    }
  }
  for (const core::HistoryRow& row : rewritten) month.Add(row);
  EXPECT_EQ(SumsText(lists), SumsText(month));
}

// What the run writes against what reading every row and merging them
// writes, for the days within HISTORYDAYS; a file as the last run left it
// keeps its older days as they stand, until its oldest is HISTORYDAYS + 31
// days old and it is written whole.
struct AgainstTheWholeMerge : HistoryFileTest {
  // Four rows a day, from `days` days before the run's day to the day
  // before it, as the run writes them.
  static core::HistoryTable DaysBefore(int days, const std::string& doorOne = "TW") {
    core::HistoryTable table;
    const std::int64_t today = core::DayCount(TODAY);
    for (std::int64_t day = today - days; day < today; ++day) {
      for (int place : {1, 2}) {
        for (const char* caller : {"ANN", "BOB"}) {
          table.Rows.push_back({core::DateOfDayCount(day), place, place == 1 ? doorOne : "LORD",
                                caller, 1, 2, static_cast<std::uint64_t>(day % 50)});
        }
      }
    }
    return table;
  }

  struct Outcome {
    std::string File;
    std::string Lists;  // SumsText of the lists' periods
  };

  std::int64_t FirstKept() const { return core::DayCount(TODAY) - state->Settings.HistoryDays + 1; }

  // The lists of the rows within HISTORYDAYS.
  std::string ListsOf(const std::vector<core::HistoryRow>& rows) const {
    ListSums lists = Periods();
    for (const core::HistoryRow& row : rows) {
      if (core::DayCount(row.Date) >= FirstKept()) lists.Add(row);
    }
    return SumsText(lists);
  }

  // The whole merge's file, after the lines of the days before HISTORYDAYS
  // that a file cut where it stands keeps.
  Outcome Expected(const std::string& text, const std::vector<core::HistoryRow>& runRows,
                   bool keepsOlderDays) {
    core::HistoryTable whole;
    EXPECT_FALSE(ParseHistory(text, whole));
    core::HistoryTable older;
    for (const core::HistoryRow& row : whole.Rows) {
      if (core::DayCount(row.Date) < FirstKept()) older.Rows.push_back(row);
    }
    whole.Rows.insert(whole.Rows.end(), runRows.begin(), runRows.end());
    MergeHistoryRows(whole, state->Doors, TODAY, state->Settings.HistoryDays);
    std::string file = FormatHistory(whole);
    if (keepsOlderDays) file = HEADER + FormatHistoryRows(older) + file.substr(HEADER.size());
    return {file, ListsOf(whole.Rows)};
  }

  enum class Way { Whole, Cut, Unchanged };

  Outcome Run(const std::string& text, const std::vector<core::HistoryRow>& runRows, Way& way) {
    os = platform::FakePlatform{};
    os.Clock = {2026, 12, 20, 6, 0, 0};
    if (!text.empty() || recorded) os.AddFile("ZORVHIST.CSV", text);
    record.reset();
    if (recorded) RecordAsLeft(recordedDoors);
    if (link) os.FileAt("ZORVHIST.CSV")->SymbolicLink = true;
    EXPECT_TRUE(LoadHistory(*state, stored, os, record));
    state->History.Rows = runRows;
    HistoryUpdate update;
    ListSums lists = Periods();
    EXPECT_TRUE(StageHistory(*state, stored, os, lists, update));
    way = update.Whole ? Way::Whole : update.Append ? Way::Cut : Way::Unchanged;
    return {Committed(update), SumsText(lists)};
  }

  bool recorded = false;
  bool link = false;
  core::DoorTable recordedDoors;
};

TEST_F(AgainstTheWholeMerge, WritesWhatTheWholeMergeWritesWithinHistoryDays) {
  const core::HistoryRow today{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 9};
  const core::HistoryRow newCaller{{2026, 12, 19}, 2, "LORD", "CAROL", 1, 1, 4};
  const core::HistoryRow intoOld{{2026, 11, 1}, 1, "TW", "BOB", 1, 3, 7};
  const core::HistoryRow tooOld{{2025, 1, 1}, 1, "TW", "BOB", 1, 3, 7};
  const core::HistoryRow future{{2027, 1, 5}, 2, "LORD", "ANN", 0, 1, 1};
  const core::HistoryRow tenDaysBack{{2026, 12, 10}, 1, "TW", "ANN", 2, 1, 30};
  const std::string asWritten = FormatHistory(DaysBefore(90));
  std::string crlf;
  for (char c : asWritten) c == '\n' ? crlf += "\r\n" : crlf += c;
  core::HistoryTable reversed = DaysBefore(90);
  std::reverse(reversed.Rows.begin(), reversed.Rows.end());
  core::HistoryTable twice = DaysBefore(20);
  twice.Rows.insert(twice.Rows.begin() + 8, twice.Rows[9]);
  struct Case {
    const char* what;
    std::string text;
    std::vector<core::HistoryRow> runRows;
    int historyDays;
    bool recorded;
    Way way;
  };
  const Case cases[] = {
      {"visits of today and yesterday", asWritten, {today, newCaller}, 400, true, Way::Cut},
      {"a visit added into a day before the month",
       asWritten,
       {intoOld, today},
       400,
       true,
       Way::Cut},
      {"a visit ten days back", asWritten, {tenDaysBack}, 400, true, Way::Cut},
      {"a visit after today", asWritten, {future}, 400, true, Way::Cut},
      {"no visits", asWritten, {}, 400, true, Way::Unchanged},
      {"a visit of a day already dropped", asWritten, {tooOld}, 60, true, Way::Unchanged},
      {"the oldest day HISTORYDAYS + 30 days old", asWritten, {today}, 60, true, Way::Cut},
      {"the oldest day HISTORYDAYS + 31 days old", asWritten, {today}, 59, true, Way::Whole},
      {"every day dropped", asWritten, {today}, 1, true, Way::Whole},
      {"as written, not recorded", asWritten, {today, newCaller}, 400, false, Way::Whole},
      {"older days dropped, not recorded", asWritten, {today}, 45, false, Way::Whole},
      {"CR LF line ends", crlf, {today}, 400, false, Way::Whole},
      {"an empty file", "", {today}, 400, false, Way::Whole},
      {"the header alone, recorded", HEADER, {today}, 400, true, Way::Cut},
      {"rows out of order", FormatHistory(reversed), {today, intoOld}, 400, false, Way::Whole},
      {"a key twice", FormatHistory(twice), {today}, 400, false, Way::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state->Settings.HistoryDays = c.historyDays;
    recorded = c.recorded;
    recordedDoors = state->Doors;
    Way way;
    Outcome now = Run(c.text, c.runRows, way);
    Outcome expected = Expected(c.text, c.runRows, c.way != Way::Whole);
    EXPECT_EQ(now.File, expected.File);
    EXPECT_EQ(now.Lists, expected.Lists);
    EXPECT_EQ(way, c.way);
  }
}

// A file that the run may not cut where it stands, or whose door names this
// run changes, is written whole once.
TEST_F(AgainstTheWholeMerge, ALinkOrARenamedDoorIsWrittenWhole) {
  const core::HistoryRow today{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 9};
  recorded = true;
  state->Settings.HistoryDays = 400;
  {
    SCOPED_TRACE("a link");
    recordedDoors = state->Doors;
    link = true;
    Way way;
    std::string text = FormatHistory(DaysBefore(40));
    Outcome now = Run(text, {today}, way);
    EXPECT_EQ(way, Way::Whole);
    EXPECT_EQ(now.File, Expected(text, {today}, false).File);
    link = false;
  }
  {
    SCOPED_TRACE("a door renamed in the option file");
    recordedDoors = state->Doors;
    recordedDoors[1].Name = "TRADE WARS";
    std::string text = FormatHistory(DaysBefore(40, "TRADE WARS"));
    Way way;
    Outcome now = Run(text, {today}, way);
    EXPECT_EQ(way, Way::Whole);
    EXPECT_EQ(now.File, Expected(text, {today}, false).File);
    EXPECT_EQ(now.File.find("TRADE WARS"), std::string::npos);
  }
}

// The export sums the rows of the days it lists, and checks each line it
// reads.
TEST_F(HistoryFileTest, TheExportReadsTheDaysItLists) {
  const std::string text = HEADER +
                           "2026-11-01,1,TW,ANN,1,1,5\n"
                           "2026-12-19,1,TW,ANN,1,1,5\n"
                           "2026-12-20,2,LORD,BOB,1,2,9\n";
  for (bool recorded : {false, true}) {
    os.Remove("ZORVHIST.CSV");
    os.AddFile("ZORVHIST.CSV", text);
    if (recorded) RecordAsLeft(state->Doors);
    ListSums lists = Periods();
    ASSERT_TRUE(LoadHistoryLists(*state, os, lists, record)) << recorded;
    EXPECT_EQ(SumsText(lists),
              "period from 2026-12-14: 1 TW 1/1/5 by 1; 2 LORD 1/2/9 by 1; ANN 1/1/5; BOB 1/2/9;\n"
              "period from 2026-11-21: 1 TW 1/1/5 by 1; 2 LORD 1/2/9 by 1; ANN 1/1/5; BOB 1/2/9;\n")
        << recorded;
  }
  // Within HISTORYDAYS of the export's day only.
  state->Settings.HistoryDays = 1;
  ListSums lastDay = Periods();
  ASSERT_TRUE(LoadHistoryLists(*state, os, lastDay, record));
  EXPECT_EQ(SumsText(lastDay),
            "period from 2026-12-14: 2 LORD 1/2/9 by 1; BOB 1/2/9;\n"
            "period from 2026-11-21: 2 LORD 1/2/9 by 1; BOB 1/2/9;\n");
  os.AddFile("ZORVHIST.CSV", text + "2026-12-20,0,LORD,BOB,1,2,9\n");
  ListSums refused = Periods();
  core::Outcome loaded = LoadHistoryLists(*state, os, refused, record);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.Refused().Words,
            "Error in ZORVHIST.CSV line 5: the door is not a place from 1 to 100");
}

// The record the state file gets is the file as the commit leaves it:
// the file renamed into place, or cut and appended to with the rows' time.
TEST_F(HistoryFileTest, TheRecordIsTheFileAsTheCommitLeavesIt) {
  ASSERT_TRUE(LoadHistory(*state, stored, os, record));
  state->History.Rows = {core::HistoryRow{{2026, 12, 20}, 1, "TW", "ANN", 1, 1, 5}};
  HistoryUpdate update;
  ListSums lists = Periods();
  ASSERT_TRUE(StageHistory(*state, stored, os, lists, update));
  update.Whole->Commit();
  ASSERT_TRUE(update.Left);
  std::unique_ptr<platform::InputFile> file = os.Open("ZORVHIST.CSV", platform::Access::Read);
  std::string last;
  EXPECT_TRUE(IsAsRecorded(*update.Left, *file, last));
  EXPECT_EQ(last, *os.Content("ZORVHIST.CSV"));
  // The next run finds it so, and cuts it; the file cut and appended to,
  // given the rows' time as the commit does, is what the record says.
  file.reset();
  record = update.Left;
  ASSERT_TRUE(LoadHistory(*state, stored, os, record));
  ASSERT_TRUE(stored.Record);
  state->History.Rows = {core::HistoryRow{{2026, 12, 20}, 2, "LORD", "BOB", 1, 1, 5}};
  ASSERT_TRUE(StageHistory(*state, stored, os, lists, update));
  ASSERT_TRUE(update.Append);
  std::string cut = Committed(update);
  std::int64_t rowsWritten = os.FileAt("ZORVHIST.CS$")->Changed;
  stored = StoredHistory{};
  os.AddFile("ZORVHIST.CSV", cut);
  os.FileAt("ZORVHIST.CSV")->Changed = rowsWritten;
  record = update.Left;
  ASSERT_TRUE(LoadHistory(*state, stored, os, record));
  EXPECT_TRUE(stored.Record) << "the file cut and appended to is not what its record says";
}

}  // namespace
}  // namespace zorvand::history
