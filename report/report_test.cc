// The report: which rows each list holds and under which rank, how many the
// bulletins show, every figure of a row, the periods only with the history,
// and the ranking that making it does first.
#include "report/report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace zorvand::report {
namespace {

// The clock and the report's day are the same date here. An average counts both end days, so a
// date of 261211 gives a span of 10 days up to 20 December.
const platform::LocalTime CLOCK{2026, 12, 20, 8, 30, 0};
const core::Date DAY{2026, 12, 20};

// The reset comes first, as the names set after it would otherwise be lost. The system name holds
// an escape byte and outer spaces so that a test can see what the report does with each.
std::unique_ptr<core::RunState> State() {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->ProgramVersion = core::PROGRAM_VERSION;
  state->Bbs.BbsSystemName = " Harbour\x1B BB ";
  state->Bbs.BbsSysopName = "Ann Walker";
  return state;
}

// "rank place name uses since average" of each row, or "rank place name
// entries/visits/minutes" for a period's list.
std::vector<std::string> Rows(const RankedList& list) {
  std::vector<std::string> rows;
  for (const ReportRow& row : list.Rows) {
    std::string text = std::to_string(row.Rank) + " " + std::to_string(row.Place) + " " + row.Name;
    // Only the lists since counting began fill the uses, the date and the average; a period's list
    // has its figures in Period instead.
    if (list.Id.Of == Span::SinceCounting) {
      // A row without a date leaves two spaces running before the average, as in "3 1 Trade wars 5
      // 5.00".
      text += " " + std::to_string(row.Uses) + " " + std::string(row.Since.View()) + " " +
              row.AveragePerDay;
    } else {
      text += " " + std::to_string(row.Period.Entries) + "/" + std::to_string(row.Period.Visits) +
              "/" + std::to_string(row.Period.Minutes);
    }
    rows.push_back(text);
  }
  return rows;
}

TEST(ReportTest, TheListsSinceCountingBegan) {
  auto state = State();
  // With 1 the caller whose name matches the sysop's is left out, whatever the case: "Ann Walker"
  // drops "ANN WALKER" in slot 2.
  state->Bbs.ExcludeSysop = 1;
  state->Settings.HiddenCallers = {"TEST ACCOUNT"};
  state->Doors[1] = {"LORD", "LEGEND OF THE RED DRAGON", 40, "261211"};  // 10 days
  // The place differs from the slot, so a row that mixed up its place and its rank would fail.
  state->Doors[1].Place = 3;
  state->Doors[2] = {"X", " none", 7, "261211"};
  state->Doors[3] = {"TW", "TRADE\x01WARS", 5, ""};  // added since the last run
  state->Doors[3].Place = 1;
  // Slot 1 of the users is not a caller's; the list starts at slot 2.
  state->Users[1] = {"DUMMY", 0, "261201"};
  state->Users[2] = {"ANN WALKER", 30, "261211"};
  state->Users[3] = {"DAVE O'BRIEN", 21, "261211"};
  state->Users[4] = {"TEST ACCOUNT", 9, "261211"};
  state->Users[5] = {"FIONA MCKAY", 3, ""};  // new in this run
  const Report report = ReportOf(*state, CLOCK, DAY);
  // The door in slot 2 is called " none" and is not listed, so the ranks go from 1 to 3. The
  // averages are 40 / 10 = 4.00 and, with the empty date taken as one day, 5 / 1 = 5.00.
  EXPECT_EQ(Rows(report.Doors),
            (std::vector<std::string>{"1 3 Legend Of The Red Dragon 40 261211 4.00",
                                      "3 1 Trade wars 5  5.00"}))
      << "NONE keeps its rank; a control byte starts no word; no date averages one day";
  // Unlike the doors, callers leave no gap in the ranks: slots 2 and 4 drop out, and slots 3 and 5
  // become 1 and 2. Callers have no place, hence the 0.
  EXPECT_EQ(Rows(report.Callers), (std::vector<std::string>{"1 0 Dave O'brien 21 261211 2.10",
                                                            "2 0 Fiona Mckay 3  3.00"}))
      << "the sysop and the hidden caller left out, the next taking the rank";
  // The escape byte becomes one space, which with the space after it makes two.
  EXPECT_EQ(report.SystemName, " Harbour  BB ") << "as printed, neither trimmed nor padded";
  EXPECT_EQ(report.SysopName, "Ann Walker");
  EXPECT_EQ(report.Version, "2.02");
  EXPECT_EQ(report.Day, DAY);
  EXPECT_TRUE(report.Periods.empty()) << "no history";
}

// The two settings differ at zero: DOORS 0 shows every door, while USERS 0, like a negative
// number, shows no caller. A limit above the length of the list shows the whole list.
TEST(ReportTest, DoorsAndUsersCutWhatTheBulletinsShow) {
  static const struct {
    int doorsShown;
    int usersShown;
    std::size_t doors;    // of the 3
    std::size_t callers;  // of the 4
  } cases[] = {
      {0, 20, 3, 4}, {2, 4, 2, 4}, {3, 3, 3, 3}, {100, 0, 3, 0}, {1, -5, 1, 0}, {0, 32767, 3, 4},
  };
  for (const auto& c : cases) {
    auto state = State();
    for (int slot = 1; slot <= 3; ++slot) state->Doors[slot] = {"K", "DOOR", 1, "261220"};
    // This entry takes the slot that is not listed, so the four callers are in slots 2 to 5.
    state->Users[1] = {"DUMMY", 0, ""};
    for (int slot = 2; slot <= 5; ++slot) state->Users[slot] = {"CALLER", 1, "261220"};
    state->Settings.DoorsShown = static_cast<std::int16_t>(c.doorsShown);
    state->Settings.UsersShown = static_cast<std::int16_t>(c.usersShown);
    const Report report = ReportOf(*state, CLOCK, DAY);
    // The limit cuts only Shown and ShownRows; Rows keeps its full length whatever the settings
    // say.
    EXPECT_EQ(report.Doors.Rows.size(), 3u) << "every row for the export";
    EXPECT_EQ(report.Callers.Rows.size(), 4u);
    EXPECT_EQ(report.Doors.Shown, c.doors) << "DOORS " << c.doorsShown;
    EXPECT_EQ(report.Callers.Shown, c.callers) << "USERS " << c.usersShown;
    EXPECT_EQ(report.Callers.ShownRows().size(), c.callers) << "USERS " << c.usersShown;
  }
}

// The week and the month end with the report's day, each ranked once; the
// hidden callers are left out and DOORS and USERS cut them as the other
// lists.
TEST(ReportTest, ThePeriodsOfTheHistory) {
  auto state = State();
  state->Settings.HistoryOn = true;
  state->Settings.HiddenCallers = {"TEST ACCOUNT"};
  state->Settings.UsersShown = 1;
  state->Settings.DoorsShown = 1;
  // Each row is a date, the door's place and name, the caller, then entries, visits and minutes.
  // The dates lie on and just outside the ends of both periods, so a span wrong by one day changes
  // a total.
  state->History.Rows = {
      {{2026, 11, 20}, 1, "TRADE WARS 2002", "BOB MARTIN", 9, 9, 900},  // a day too early
      {{2026, 11, 21}, 2, "LORD", "CAROL DUNN", 3, 4, 90},
      {{2026, 12, 14}, 4, "USURPER", "DAVE O'BRIEN", 2, 3, 50},
      {{2026, 12, 20}, 4, "USURPER", "TEST ACCOUNT", 1, 1, 200},
      {{2026, 12, 21}, 4, "USURPER", "DAVE O'BRIEN", 5, 5, 5},  // after the report's day
  };
  const Report report = ReportOf(*state, CLOCK, DAY);
  ASSERT_EQ(report.Periods.size(), 2u);
  const PeriodLists& week = report.Periods[0];
  const PeriodLists& month = report.Periods[1];
  EXPECT_EQ(week.Period.Key, "week");
  // Both end days count: 14 to 20 December is 7 days.
  EXPECT_EQ(week.First, (core::Date{2026, 12, 14}));
  EXPECT_EQ(week.Last, DAY);
  // The door's total keeps the hidden caller's share: 2 + 1 entries, 3 + 1 visits and 50 + 200
  // minutes. Only the list of callers leaves that caller out.
  EXPECT_EQ(Rows(week.Doors), std::vector<std::string>{"1 4 Usurper 3/4/250"});
  EXPECT_EQ(Rows(week.Callers), std::vector<std::string>{"1 0 Dave O'brien 2/3/50"});
  EXPECT_EQ(month.Period.Key, "month");
  // 10 days of November and 20 of December make the 30 of the month.
  EXPECT_EQ(month.First, (core::Date{2026, 11, 21}));
  EXPECT_EQ(Rows(month.Doors), (std::vector<std::string>{"1 2 Lord 3/4/90", "2 4 Usurper 3/4/250"}))
      << "equal entries: the earlier place first";
  EXPECT_EQ(Rows(month.Callers),
            (std::vector<std::string>{"1 0 Carol Dunn 3/4/90", "2 0 Dave O'brien 2/3/50"}));
  // Two rows are held and one is shown, as in the lists since counting began.
  EXPECT_EQ(month.Doors.Shown, 1u);
  EXPECT_EQ(month.Callers.Shown, 1u);
  EXPECT_EQ(LongestPeriodDays(), 30) << "the days the merge reads back for the month";

  // The addresses are compared, so List must hand out the report's own lists and not copies of
  // them.
  EXPECT_EQ(report.List({Span::Week, Ranked::Doors}), &week.Doors);
  EXPECT_EQ(report.List({Span::Month, Ranked::Callers}), &month.Callers);
  EXPECT_EQ(report.List({Span::SinceCounting, Ranked::Callers}), &report.Callers);
  // The history rows are still in the state; the switch alone takes the periods out of the report,
  // and List then answers with null.
  state->Settings.HistoryOn = false;
  EXPECT_EQ(ReportOf(*state, CLOCK, DAY).List({Span::Week, Ranked::Doors}), nullptr);
}

// Two figures are worked out from the period: 125 minutes are 2h 05m, the minutes padded to two
// digits, and 125 / 2 visits are 62.5. The average is already text and passes unchanged.
TEST(ReportTest, EveryFigureOfARowAsText) {
  ReportRow row;
  row.Rank = 12;
  row.Name = "Trade Wars";
  row.Uses = -3;
  row.AveragePerDay = "-0.30";
  row.Period = {7, 2, 125};
  static const struct {
    Figure figure;
    const char* text;
  } cases[] = {
      {Figure::Rank, "12"},
      {Figure::Name, "Trade Wars"},
      {Figure::Uses, "-3"},
      {Figure::AveragePerDay, "-0.30"},
      {Figure::Entries, "7"},
      {Figure::Visits, "2"},
      {Figure::Minutes, "125"},
      {Figure::Time, "2h 05m"},
      {Figure::MinutesPerVisit, "62.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FigureText(row, c.figure), c.text) << static_cast<int>(c.figure);
  }
}

// Making the report ranks the tables in place, as the user file is then
// written, and says so on the console; the report shows them ranked.
TEST(ReportTest, MakingTheReportRanksTheTablesFirst) {
  // Both tables start in the wrong order, fewest uses first, so the checks fail unless the ranking
  // runs before the rows are made.
  auto state = State();
  state->Doors[1] = {"TW", "TRADE WARS", 2, "261220", false, 1};
  state->Doors[2] = {"LORD", "LORD", 9, "261220", false, 2};
  state->Users[1] = {"DUMMY", 0, ""};
  state->Users[2] = {"BOB MARTIN", 1, "261220"};
  state->Users[3] = {"CAROL DUNN", 4, "261220"};
  platform::FakeConsole console;
  const Report report = MakeReport(*state, console, CLOCK, DAY);
  EXPECT_EQ(console.Output, " \xFE Sorting Doors (In Memory)\n \xFE Sorting Users (In Memory)\n");
  // The state itself is checked, not just the report, since the ranking must move the entries in
  // the tables.
  EXPECT_EQ(state->Doors[1].Name, "LORD");
  // Carol comes to slot 2, not 1: the ranking leaves the entry in slot 1 where it is, although it
  // has fewest uses.
  EXPECT_EQ(state->Users[2].Name, "CAROL DUNN");
  // The place moves with its door, so Lord is ranked 1 but still has place 2.
  EXPECT_EQ(Rows(report.Doors),
            (std::vector<std::string>{"1 2 Lord 9 261220 9.00", "2 1 Trade Wars 2 261220 2.00"}));
  EXPECT_EQ(Rows(report.Callers), (std::vector<std::string>{"1 0 Carol Dunn 4 261220 4.00",
                                                            "2 0 Bob Martin 1 261220 1.00"}));
}

TEST(ReportTest, TheExportRunsToTheDayOfTheLastRun) {
  auto state = State();
  // The clock is four days past the last run, so the result tells which of the two dates was
  // taken.
  const platform::LocalTime now{2026, 12, 24, 9, 0, 0};
  state->LastRunDate = "261220";
  EXPECT_EQ(ExportDay(*state, now), (core::Date{2026, 12, 20}));
  state->LastRunDate = "";  // initialised, never run
  EXPECT_EQ(ExportDay(*state, now), (core::Date{2026, 12, 24}));
  state->LastRunDate = "261232";  // no date: the clock's day
  EXPECT_EQ(ExportDay(*state, now), (core::Date{2026, 12, 24}));
}

}  // namespace
}  // namespace zorvand::report
