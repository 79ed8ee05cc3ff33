#include "log/visit_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "log/log_scan.h"
#include "platform/fake_platform.h"

namespace zorvand::log {
namespace {

LineStamp Stamp(const std::string& text) {
  LineStamp stamp;
  std::copy(text.begin(), text.end(), stamp.Chars.begin());
  return stamp;
}

TEST(VisitClockTest, StampsThatAreRealDatesAndTimes) {
  static const struct {
    const char* stamp;
    const char* date;  // empty: not a real date and time
    int secondOfDay;
  } cases[] = {
      {"261214080530", "2026-12-14", 8 * 3600 + 5 * 60 + 30},
      {"910114 90530", "1991-01-14", 9 * 3600 + 5 * 60 + 30},  // a space-padded hour
      {"791231235959", "2079-12-31", 86399},
      {"800101000000", "1980-01-01", 0},
      {"240229120000", "2024-02-29", 12 * 3600},
      {"250229120000", "", 0},
      {"261314080530", "", 0},
      {"261200080530", "", 0},
      {"261214240000", "", 0},
      {"261214086000", "", 0},
      {"261214080560", "", 0},
      {"2612140805A0", "", 0},
      {"26121408:530", "", 0},
  };
  for (const auto& c : cases) {
    std::optional<StampMoment> moment = ReadStampMoment(Stamp(c.stamp));
    ASSERT_EQ(moment.has_value(), *c.date != '\0') << c.stamp;
    if (!moment) continue;
    EXPECT_EQ(core::IsoDateText(moment->Date), c.date) << c.stamp;
    EXPECT_EQ(moment->Seconds - core::DayCount(moment->Date) * 86400, c.secondOfDay) << c.stamp;
  }
}

TEST(VisitClockTest, MinutesAreWholeAndCapped) {
  static const struct {
    const char* from;
    const char* to;
    std::int64_t minutes;
  } cases[] = {
      {"261214080610", "261214083102", 24},  // 24 minutes 52 seconds
      {"261214080610", "261214080709", 0},   {"261214080610", "261214080710", 1},
      {"261214235000", "261215000500", 15},  // across midnight
      {"261231235000", "270101001000", 20},  // across the new year
      {"261214080610", "261214080610", 0},   {"261214080610", "261214070000", 0},  // not later
      {"261214080000", "261214120000", 240},  // exactly the cap
      {"261214080000", "261214120100", 240}, {"261214080000", "261216080000", 240},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VisitMinutes(*ReadStampMoment(Stamp(c.from)), *ReadStampMoment(Stamp(c.to))),
              c.minutes)
        << c.from << " to " << c.to;
  }
}

// A scan with the history on: doors TW2002, LORD, BRE and a NONE door keyed
// GAMES, today 20 December 2026.
struct HistoryScan {
  platform::FakePlatform os;
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();

  explicit HistoryScan(std::uint8_t logFormat, const char* lastRunDate = "",
                       const char* lastRunTime = "") {
    core::ResetRunState(*state);
    state->Settings.HistoryOn = true;
    state->Settings.LogFile = "RA.LOG";
    state->Bbs.LogFormat = logFormat;
    const char* doors[][2] = {
        {"TRADE WARS", "TW2002"}, {"LORD", "LORD"}, {"BRE", "BRE"}, {"NONE", "GAMES"}};
    for (int slot = 1; slot <= 4; ++slot) {
      state->Doors[slot].Name = doors[slot - 1][0];
      state->Doors[slot].LogKey = doors[slot - 1][1];
    }
    state->Users[1].Name = "DUMMY";
    state->LastRunDate = lastRunDate;
    state->LastRunTime = lastRunTime;
    os.Clock = {2026, 12, 20, 8, 0, 0};
  }

  // Each row as "date place name|caller entries/visits/minutes", in the
  // order the scan first met them.
  std::vector<std::string> Rows(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    os.AddFile("RA.LOG", text);
    ScanLog(*state, os);
    std::vector<std::string> rows;
    for (const core::HistoryRow& row : state->History.Rows) {
      rows.push_back(core::IsoDateText(row.Date) + " " + std::to_string(row.DoorPlace) + " " +
                     row.DoorName + "|" + row.CallerName + " " + std::to_string(row.Entries) + "/" +
                     std::to_string(row.Visits) + "/" + std::to_string(row.Minutes));
    }
    return rows;
  }
};

using Rows = std::vector<std::string>;

TEST(VisitClockTest, EachVisitEndsAtTheNextDatedLine) {
  HistoryScan scan(0);
  EXPECT_EQ(scan.Rows({
                "> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
                "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
                ": 14 Dec 08:20:00 RA   not a line the scan dates",
                "> 14 Dec 08:31:02 RA   Ann Walker back on-line",
                "> 14 Dec 08:32:00 RA   Exec door TW2002 (node 1)",  // again in one call
                "short line",
                "> 14 Dec 08:40:59 RA   Exec door LORD and BRE",  // two doors at once
                "> 14 Dec 08:52:00 RA   User off-line",
                "> 14 Dec 09:00:00 RA   Exec door TW2002",  // nobody on line
                "> 14 Dec 09:10:00 RA   Bob Martin on-line at 2400 baud",
                "> 14 Dec 09:11:00 RA   Exec door GAMES, a NONE door",
                "> 14 Dec 09:12:00 RA   Exec door LORD",
            }),
            (Rows{
                "2026-12-14 1 TRADE WARS|ANN WALKER 1/2/32",  // 24 minutes and 8: one row
                "2026-12-14 2 LORD|ANN WALKER 1/1/11", "2026-12-14 3 BRE|ANN WALKER 1/1/11",
                "2026-12-14 2 LORD|BOB MARTIN 1/1/0",  // still running at the end
            }));
  EXPECT_EQ(scan.state->Doors[4].Uses, 1);  // the statistics still see the NONE door
}

TEST(VisitClockTest, OnlyLinesNewerThanTheLastRunAddVisits) {
  // The entry at 08:06:10 was the last line the last run read, so it was
  // ended by nothing then: it keeps what that run gave it.
  HistoryScan scan(0, "261214", "080700");
  EXPECT_EQ(scan.Rows({
                "> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
                "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
                "> 14 Dec 08:31:02 RA   Bob Martin on-line at 2400 baud",
                "> 14 Dec 08:32:00 RA   Exec door LORD",
                "> 14 Dec 08:40:02 RA   User off-line",
            }),
            (Rows{"2026-12-14 2 LORD|BOB MARTIN 1/1/8"}));
}

// A line dated after the run's moment adds no visit, as it credits
// nothing, but still ends the visit before it: the visit keeps its minutes
// up to that line, and the next run, which reads the line, adds none again.
TEST(VisitClockTest, ALineAfterTheMomentEndsTheVisitBeforeIt) {
  HistoryScan scan(0, "261220", "070000");
  scan.state->MomentDate = "261220";
  scan.state->MomentTime = "075959";
  EXPECT_EQ(scan.Rows({
                "> 20 Dec 07:30:00 RA   Ann Walker on-line at 2400 baud",
                "> 20 Dec 07:40:00 RA   Exec door TW2002 (node 1)",
                "> 20 Dec 08:02:00 RA   Exec door LORD (node 1)",
                "> 20 Dec 08:10:00 RA   User off-line",
            }),
            (Rows{"2026-12-20 1 TRADE WARS|ANN WALKER 1/1/22"}));
}

TEST(VisitClockTest, MidnightAndTheCapInBothStyles) {
  HistoryScan opus(0);
  EXPECT_EQ(
      opus.Rows({
          "> 19 Dec 23:40:00 RA   Ann Walker on-line at 2400 baud",
          "> 19 Dec 23:50:30 RA   Exec door TW2002 (node 1)",
          "> 20 Dec 00:35:10 RA   Exec door LORD (node 1)",
          "> 20 Dec 06:00:00 RA   Ann Walker back on-line",
      }),
      (Rows{"2026-12-19 1 TRADE WARS|ANN WALKER 1/1/44", "2026-12-20 2 LORD|ANN WALKER 1/1/240"}));

  HistoryScan frontDoor(1);
  frontDoor.os.Clock = {1989, 1, 2, 8, 0, 0};  // the days of the log are kept
  EXPECT_EQ(frontDoor.Rows({
                "----------  Sat 31 Dec 88, RA 2.02 line #1",
                "> 23:40:00  Ann Walker on-line at 2400 baud",
                "> 23:50:30  Exec door TW2002",
                "> 00:35:10  Exec door LORD (node 1)",  // a new day and a new year
                "> 07:00:00  Ann Walker back on-line",
                "----------  Sun 01 Jan 89, RA 2.02 line #1",
                ">  9:05:30  Bob Martin on-line at 2400 baud",
                ">  9:06:10  Exec door BRE (node 1)",
                ">  9:07:10  Bob Martin back on-line from the door",
            }),
            (Rows{"1988-12-31 1 TRADE WARS|ANN WALKER 1/1/44",
                  "1989-01-01 2 LORD|ANN WALKER 1/1/240", "1989-01-01 3 BRE|BOB MARTIN 1/1/1"}));
}

// The history drops the days HistoryDays or more before today after the
// scan: their visits get no row in the first place, and the visit before
// them still ends at their lines.
TEST(VisitClockTest, NoRowsForTheDaysTheHistoryDrops) {
  HistoryScan scan(0);
  scan.state->Settings.HistoryDays = 7;  // today, 20 December, and the six days before
  EXPECT_EQ(scan.Rows({
                "> 13 Dec 23:40:00 RA   Ann Walker on-line at 2400 baud",
                "> 13 Dec 23:50:30 RA   Exec door TW2002 (node 1)",
                "> 14 Dec 00:10:00 RA   Exec door LORD (node 1)",
                "> 14 Dec 00:20:00 RA   Exec door BRE (node 1)",
                "> 14 Dec 00:21:00 RA   User off-line",
            }),
            (Rows{"2026-12-14 2 LORD|ANN WALKER 1/1/10", "2026-12-14 3 BRE|ANN WALKER 1/1/1"}));
  EXPECT_EQ(scan.state->Doors[1].Uses, 1);  // the statistics count every day
}

TEST(VisitClockTest, StampsThatAreNoRealDateOrTime) {
  // Counted by the statistics, but in the history neither as an entry nor
  // as the end of one: a visit that a line such as this ends keeps 0.
  HistoryScan scan(0);
  EXPECT_EQ(
      scan.Rows({
          "> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
          "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
          "> 31 Nov 08:10:00 RA   Exec door LORD",
          "> 14 Dec 08:41:00 RA   Exec door BRE",
          "> 14 Dec 08:5x:00 RA   Ann Walker back on-line",
      }),
      (Rows{"2026-12-14 1 TRADE WARS|ANN WALKER 1/1/0", "2026-12-14 3 BRE|ANN WALKER 1/1/0"}));
  EXPECT_EQ(scan.state->Doors[2].Uses, 1);
}

// Each log is a node of its own: a visit ends at the next dated line of its
// own log, never at a line of the node read after it.
TEST(VisitClockTest, AVisitEndsInItsOwnNodesLog) {
  HistoryScan scan(0);
  scan.state->Settings.NodeLogs.emplace_back("NODE2.LOG");
  scan.os.AddFile("NODE2.LOG",
                  "> 14 Dec 08:20:00 EL02 Bob Martin on-line at 2400 baud\r\n"
                  "> 14 Dec 08:21:00 EL02 Exec door LORD (node 2)\r\n"
                  "> 14 Dec 08:30:00 EL02 Bob Martin back on-line\r\n");
  EXPECT_EQ(
      scan.Rows({
          "> 14 Dec 08:05:30 EL01 Ann Walker on-line at 2400 baud",
          "> 14 Dec 08:06:10 EL01 Exec door TW2002 (node 1)",
      }),
      (Rows{"2026-12-14 1 TRADE WARS|ANN WALKER 1/1/0", "2026-12-14 2 LORD|BOB MARTIN 1/1/9"}));
}

// The scan keeps one row per day, door and caller however many visits the
// log holds, and adds into the rows it is given (the history file's, and
// another node's); a row's own door name stays until the merge renames it.
TEST(VisitClockTest, VisitsAddIntoTheRowOfTheirDayDoorAndCaller) {
  HistoryScan scan(0);
  scan.state->History.Rows = {
      {{2026, 12, 14}, 2, "OLD LORD", "BOB MARTIN", 5, 6, 70},
      {{2026, 12, 13}, 2, "OLD LORD", "BOB MARTIN", 1, 1, 1},
  };
  scan.state->Settings.NodeLogs.emplace_back("NODE2.LOG");
  scan.os.AddFile("NODE2.LOG",
                  "> 14 Dec 23:00:00 EL02 Bob Martin on-line at 2400 baud\r\n"
                  "> 14 Dec 23:01:00 EL02 Exec door LORD (node 2)\r\n"
                  "> 14 Dec 23:04:00 EL02 Bob Martin back on-line\r\n");
  std::vector<std::string> lines;
  for (int hour = 10; hour < 20; ++hour) {
    std::string at = "> 14 Dec " + std::to_string(hour);
    lines.push_back(at + ":00:00 EL01 Bob Martin on-line at 2400 baud");
    for (int minute = 10; minute < 50; minute += 10) {
      lines.push_back(at + ":" + std::to_string(minute) + ":00 EL01 Exec door LORD (node 1)");
    }
    lines.push_back(at + ":55:00 EL01 Bob Martin off-line");
  }
  // Ten calls of four visits each, 10, 10, 10 and 15 minutes, and the
  // node's visit of 3 minutes.
  EXPECT_EQ(scan.Rows(lines), (Rows{"2026-12-14 2 OLD LORD|BOB MARTIN 16/47/523",
                                    "2026-12-13 2 OLD LORD|BOB MARTIN 1/1/1"}));
}

// The history takes a caller's name and a door's with every control byte
// as a space, so that the same caller's rows meet however the history file
// holds them; the user statistics keep the name as the log has it.
TEST(VisitClockTest, ControlBytesOfNamesAreSpacesInTheRows) {
  HistoryScan scan(0);
  scan.state->Doors[1].Name = std::string("TRADE\x1B[5mWARS\x7F", 15);
  scan.state->History.Rows = {{{2026, 12, 14}, 1, "TRADE [5mWARS ", "ANN  WALKER    X", 1, 1, 1}};
  EXPECT_EQ(
      scan.Rows({
          std::string("> 14 Dec 08:05:30 RA   Ann\x1B\x07Walker\t\0\x7F\x01X on-line at 2400 baud",
                      57),
          "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)",
          "> 14 Dec 08:16:10 RA   Exec door LORD (node 1)",
          "> 14 Dec 08:17:10 RA   User off-line",
      }),
      (Rows{"2026-12-14 1 TRADE [5mWARS |ANN  WALKER    X 2/2/11",
            "2026-12-14 2 LORD|ANN  WALKER    X 1/1/1"}));
  EXPECT_EQ(scan.state->Users[2].Name, std::string("ANN\x1B\x07WALKER\t\0\x7F\x01X", 16));
}

TEST(VisitClockTest, NoRowsWithoutTheHistory) {
  HistoryScan scan(0);
  scan.state->Settings.HistoryOn = false;
  EXPECT_EQ(scan.Rows({"> 14 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud",
                       "> 14 Dec 08:06:10 RA   Exec door TW2002 (node 1)"}),
            Rows{});
  EXPECT_EQ(scan.state->Doors[1].Uses, 1);
}

}  // namespace
}  // namespace zorvand::log
