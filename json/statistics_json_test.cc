// The document of the statistics: every member for a small BBS, dates that
// are not dates, and the lists of the history's periods.
#include "json/statistics_json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screen_fixture.h"

namespace zorvand::json {
namespace {

// The document of the report of state, its tables ranked, whose lists run
// to day.
std::string Document(const core::RunState& state, const core::Date& day) {
  // The clock stands at 09:00:00, while the whole-document test stores 08:00:00 as its last run,
  // so a lastRun taken from the clock instead of the state would fail there.
  const platform::LocalTime now{day.Year, day.Month, day.Day, 9, 0, 0};
  return StatisticsDocument(report::ReportOf(state, now, day));
}

TEST(StatisticsJsonTest, IsoDatesAndTimes) {
  // Each text goes through both functions, whichever of the two it was written for, so a row also
  // shows that a good time is refused as a date and the reverse. "000229" passes as both.
  static const struct {
    const char* text;
    // 80 gives 1980 while 79 gives 2079, so the rows for 80 and 79 stand on either side of the
    // century change. "000229" is a date only because 2000, unlike 1900, is a leap year.
    std::optional<std::string> date;  // read as YYMMDD
    std::optional<std::string> time;  // read as HHMMSS
  } cases[] = {
      {"261220", "2026-12-20", std::nullopt},
      {"910305", "1991-03-05", std::nullopt},
      {"800101", "1980-01-01", std::nullopt},
      {"790229", std::nullopt, std::nullopt},  // 2079 is no leap year
      {"000229", "2000-02-29", "00:02:29"},
      {"080000", std::nullopt, "08:00:00"},
      {"235959", std::nullopt, "23:59:59"},
      {"240000", std::nullopt, std::nullopt},
      {"120560", std::nullopt, std::nullopt},  // no 60th day, no 60th second
      {"26122", std::nullopt, std::nullopt},
      {"2612200", std::nullopt, std::nullopt},
      {"26 220", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsoDate(c.text), c.date) << c.text;
    EXPECT_EQ(IsoTime(c.text), c.time) << c.text;
  }
}

// Two doors with a NONE between them and three callers, the sysop among
// them and left off, after ranking.
TEST(StatisticsJsonTest, TheWholeDocument) {
  auto state = testing::ScreenState();
  // The quotes must come out escaped and the space at the end must be gone from the document.
  state->Bbs.BbsSystemName = "Harbour \"Lights\" BBS ";
  state->Bbs.BbsSysopName = "Ann Walker";
  // The sysop's name is in mixed case here and in capitals in the user table, and must still
  // match. Leaving the sysop off closes the gap: the next caller gets rank 1.
  state->Bbs.ExcludeSysop = 1;
  state->LastRunDate = "261220";
  state->LastRunTime = "080000";
  state->StartDate = "261218";
  // The days are counted with both ends: 18, 19 and 20 December are three, so 16 entries average
  // 5.33, and the 17 of the caller below 5.67.
  state->Doors[1] = {"USURPER", "USURPER", 16, "261218"};
  state->Doors[1].Place = 4;
  // NONE is not listed but keeps its rank, unlike a caller left off: the door after it has rank 3,
  // not 2.
  state->Doors[2] = {"X", "NONE", 0, "261218"};
  state->Doors[2].Place = 2;
  // Counting began on the day the lists end, which makes one day, not zero: 1 / 1 = 1.00.
  state->Doors[3] = {"BRE", "BARREN REALMS ELITE", 1, "261220"};
  state->Doors[3].Place = 3;
  // This entry of the user table is no caller, and the expected list does not show it.
  state->Users[1] = {"DUMMY", 0, "261218"};
  state->Users[2] = {"ANN WALKER", 30, "261218"};
  state->Users[3] = {"DAVE O'BRIEN", 17, "261218"};
  // The literal is split because "\x01FAN" would be read as one longer hex escape, F and A being
  // hex digits. The control character becomes a space, while \x81 stays a single byte of code page
  // 437. A date that cannot be read gives null, and the average keeps its minus sign when it
  // rounds to zero.
  state->Users[4] = {
      "Z\x81RICH\x01"
      "FAN",
      -3, "bad"};
  state->Settings.UsersShown = 1;  // the bulletin's limit; the export lists all

  // The text is compared whole, so the order of the members, the indentation and the final line
  // end are held fixed too, not only the values.
  EXPECT_EQ(Document(*state, {2026, 12, 20}),
            "{\n"
            "  \"schema\": 1,\n"
            "  \"program\": \"ZorVand 2.02\",\n"
            "  \"system\": \"Harbour \\\"Lights\\\" BBS\",\n"
            "  \"sysop\": \"Ann Walker\",\n"
            "  \"lastRun\": \"2026-12-20T08:00:00\",\n"
            "  \"statisticsSince\": \"2026-12-18\",\n"
            "  \"doors\": [\n"
            "    {\n"
            "      \"rank\": 1,\n"
            "      \"place\": 4,\n"
            "      \"name\": \"Usurper\",\n"
            "      \"entries\": 16,\n"
            "      \"since\": \"2026-12-18\",\n"
            "      \"averagePerDay\": 5.33\n"
            "    },\n"
            "    {\n"
            "      \"rank\": 3,\n"
            "      \"place\": 3,\n"
            "      \"name\": \"Barren Realms Elite\",\n"
            "      \"entries\": 1,\n"
            "      \"since\": \"2026-12-20\",\n"
            "      \"averagePerDay\": 1.00\n"
            "    }\n"
            "  ],\n"
            "  \"callers\": [\n"
            "    {\n"
            "      \"rank\": 1,\n"
            "      \"name\": \"Dave O'brien\",\n"
            "      \"entries\": 17,\n"
            "      \"since\": \"2026-12-18\",\n"
            "      \"averagePerDay\": 5.67\n"
            "    },\n"
            "    {\n"
            "      \"rank\": 2,\n"
            "      \"name\": \"Z\x81rich fan\",\n"
            "      \"entries\": -3,\n"
            "      \"since\": null,\n"
            "      \"averagePerDay\": -0.00\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

// What the statistics do not hold is null: after the initialisation no
// date at all. The averages are then those of one day.
TEST(StatisticsJsonTest, DatesTheStatisticsDoNotHoldAreNull) {
  auto state = testing::ScreenState();
  state->LastRunDate = "";
  state->LastRunTime = "";
  state->StartDate = "";
  state->Doors[1] = {"TW", "TRADE WARS", 0, ""};
  state->Doors[1].Place = 1;
  state->Doors[2] = {"LORD", "LORD", 3, ""};
  state->Doors[2].Place = 2;
  state->Users[1] = {"DUMMY", 0, ""};
  state->Users[2] = {"ANN WALKER", 2, ""};
  std::string document = Document(*state, {2026, 12, 20});
  EXPECT_NE(document.find("  \"lastRun\": null,\n  \"statisticsSince\": null,\n"),
            std::string::npos)
      << document;
  // Each text joins the count, the date and the average, so all three must stand in the same row.
  // Dividing by one day leaves the count itself: 0.00, 3.00 and 2.00.
  for (const char* figures :
       {"\"entries\": 0,\n      \"since\": null,\n      \"averagePerDay\": 0.00\n",
        "\"entries\": 3,\n      \"since\": null,\n      \"averagePerDay\": 3.00\n",
        "\"entries\": 2,\n      \"since\": null,\n      \"averagePerDay\": 2.00\n"}) {
    EXPECT_NE(document.find(figures), std::string::npos) << figures << document;
  }
}

TEST(StatisticsJsonTest, BeforeTheFirstRunThereIsNoLastRun) {
  auto state = testing::ScreenState();
  state->LastRunDate = "";
  state->LastRunTime = "";
  // Only the last run is missing here; the statistics already have a start date.
  state->StartDate = "261220";
  std::string document = Document(*state, {2026, 12, 20});
  EXPECT_NE(document.find("\"lastRun\": null,\n"), std::string::npos) << document;
  // Empty lists are still written, as [] on one line, so a reader finds both members. The closing
  // brace right after them shows that no period follows.
  EXPECT_NE(document.find("\"doors\": [],\n  \"callers\": []\n}"), std::string::npos) << document;
}

// With the history on: the week and the month that end with the day of the
// last run, a row older than the week only in the month, a hidden caller
// in neither list of callers but among a door's callers.
TEST(StatisticsJsonTest, TheWeekAndTheMonthFromTheHistory) {
  auto state = testing::ScreenState();
  state->Settings.HistoryOn = true;
  state->Settings.HiddenCallers = {"TEST ACCOUNT"};
  auto row = [](int day, int place, const char* door, const char* caller, int entries, int visits,
                int minutes) {
    // The casts are needed because braces do not allow an int variable to narrow to an unsigned
    // type.
    return core::HistoryRow{{2026, 12, day},
                            place,
                            door,
                            caller,
                            static_cast<std::uint64_t>(entries),
                            static_cast<std::uint64_t>(visits),
                            static_cast<std::uint64_t>(minutes)};
  };
  // The week ending on 20 December begins on the 14th, so the row of the 1st falls outside it. The
  // other two add up for their door: 2 + 1 entries, 3 + 1 visits and 50 + 200 minutes, which is
  // 250 / 4 = 62.5 a visit.
  state->History.Rows = {
      row(1, 2, "LEGEND OF THE RED DRAGON", "CAROL DUNN", 3, 4, 90),
      row(19, 4, "USURPER", "DAVE O'BRIEN", 2, 3, 50),
      row(20, 4, "USURPER", "TEST ACCOUNT", 1, 1, 200),
  };
  std::string document = Document(*state, {2026, 12, 20});
  std::size_t week = document.find("  \"week\": {\n");
  std::size_t month = document.find("  \"month\": {\n");
  // These must stop the test: substr throws when it starts at npos.
  ASSERT_NE(week, std::string::npos) << document;
  ASSERT_NE(month, std::string::npos) << document;
  EXPECT_EQ(document.substr(week, month - week),
            "  \"week\": {\n"
            "    \"from\": \"2026-12-14\",\n"
            "    \"to\": \"2026-12-20\",\n"
            "    \"doors\": [\n"
            "      {\n"
            "        \"rank\": 1,\n"
            "        \"place\": 4,\n"
            "        \"name\": \"Usurper\",\n"
            "        \"entries\": 3,\n"
            "        \"visits\": 4,\n"
            "        \"minutes\": 250,\n"
            "        \"minutesPerVisit\": 62.5,\n"
            "        \"callers\": 2\n"
            "      }\n"
            "    ],\n"
            "    \"callers\": [\n"
            "      {\n"
            "        \"rank\": 1,\n"
            "        \"name\": \"Dave O'brien\",\n"
            "        \"entries\": 2,\n"
            "        \"visits\": 3,\n"
            "        \"minutes\": 50,\n"
            "        \"minutesPerVisit\": 16.7\n"
            "      }\n"
            "    ]\n"
            "  },\n");
  std::string monthPart = document.substr(month);
  // The month is thirty days with both ends: ten from 21 to 30 November and twenty in December.
  EXPECT_NE(monthPart.find("\"from\": \"2026-11-21\""), std::string::npos) << monthPart;
  EXPECT_LT(monthPart.find("\"name\": \"Carol Dunn\""),
            monthPart.find("\"name\": \"Dave O'brien\""))
      << "90 minutes before 50";
  // By minutes Usurper would lead with 250 against 90, so this also shows that doors are ranked by
  // entries, and then by place, 2 before 4.
  EXPECT_LT(monthPart.find("\"name\": \"Legend Of The Red Dragon\""),
            monthPart.find("\"name\": \"Usurper\""))
      << "3 entries each: the earlier place first";
  // Names are written with capitals at the start of words only, so the hidden name is sought in
  // that form, through every list of the document.
  EXPECT_EQ(document.find("Test Account"), std::string::npos) << "hidden";

  // The rows stay in the state; the setting alone must keep the periods out.
  state->Settings.HistoryOn = false;
  EXPECT_EQ(Document(*state, {2026, 12, 20}).find("\"week\""), std::string::npos);
}

}  // namespace
}  // namespace zorvand::json
