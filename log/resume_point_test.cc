// A log read from where the last run stopped: the run that resumes leaves
// exactly what the run reading the log whole leaves (the tables, the
// caller and the mark, the history's visits, the console in both forms)
// while it reads only what came since; the place stands where it should,
// in turn and in windows alike; a log changed since is read whole.
#include "log/resume_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "log/log_scan.h"
#include "platform/fake_platform.h"

namespace zorvand::log {
namespace {

const std::string LOG_PATH = "C:\\RA\\RA.LOG";
const std::string NODE_PATH = "C:\\RA\\NODE2\\RA.LOG";

std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// A line of the style at the time, "HH:MM:SS" on day (of December 2026).
std::string Line(bool frontDoor, int day, const std::string& clock, const std::string& text) {
  return frontDoor ? "> " + clock + "  " + text
                   : "> " + Two(day) + " Dec " + clock + " EL02 " + text;
}

std::string Header(int day) {
  static const char* const WEEKDAYS[] = {"Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"};
  return "----------  " + std::string(WEEKDAYS[day % 7]) + " " + Two(day) +
         " Dec 26, RA 2.02 line #1";
}

// A call on day at hour:minute, entering door; in the FrontDoor style after
// a header of its day.
std::string Call(bool frontDoor, int day, int hour, int minute, const std::string& caller,
                 const std::string& door) {
  std::string at = Two(hour) + ":" + Two(minute);
  std::string text;
  if (frontDoor) text += Header(day) + "\r\n";
  for (const std::string& line :
       {Line(frontDoor, day, at + ":05", caller + " on-line at 28800 baud"),
        Line(frontDoor, day, at + ":40", "Exec door " + door),
        Line(frontDoor, day, at + ":59", caller + " back on-line"), std::string("short"),
        Line(frontDoor, day, at + ":59", "User off-line")}) {
    text += line + "\r\n";
  }
  return text;
}

struct Outcome {
  std::string Console;
  std::string Counts;
  std::string History;
  std::uint64_t BytesRead = 0;  // of the first log
};

// One scan of the logs on os, as a run at moment (YYMMDDHHMMSS, in
// December 2026) after the last run at lastRun, with the progress marks or
// the count; from the places of last, when given, and the places it
// reaches into next, when given.
// In windows, the logs are read in windows of 64 bytes by two helpers.
Outcome ScanAt(platform::FakePlatform& os, bool frontDoor, const std::string& lastRun,
               const std::string& moment, bool marks, const core::StateRecord* last = nullptr,
               core::StateRecord* next = nullptr, bool twoNodes = false, bool inWindows = false) {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Settings.LogFile = LOG_PATH;
  if (twoNodes) state->Settings.NodeLogs.emplace_back(NODE_PATH);
  state->Settings.HistoryOn = true;
  state->Bbs.LogFormat = frontDoor ? 1 : 0;
  state->Doors[1].LogKey = "TW2002";
  state->Doors[2].LogKey = "LORD";
  state->Doors[3].LogKey = "BRE";
  state->Users[1].Name = "DUMMY";
  state->LastRunDate = lastRun.substr(0, std::min<std::size_t>(6, lastRun.size()));
  state->LastRunTime = lastRun.size() > 6 ? lastRun.substr(6) : "";
  state->MomentDate = moment.substr(0, 6);
  state->MomentTime = moment.substr(6);
  // The run's clock a second after its moment.
  os.Clock = {2026,
              12,
              std::stoi(moment.substr(4, 2)),
              std::stoi(moment.substr(6, 2)),
              std::stoi(moment.substr(8, 2)),
              std::stoi(moment.substr(10, 2))};
  os.Terminal = platform::FakeConsole{};
  os.Terminal.ProgressMarks = marks;
  std::uint64_t readBefore = os.BytesReadFrom(LOG_PATH);
  LogPlaces places{last, {}};
  ScanLogWith(*state, os,
              inWindows ? ScanPlan{WindowPlan{2, 64}, 0}
                        : ScanPlan{WindowPlan{0, SCAN_WINDOW_SIZE}, WINDOWED_FROM},
              last != nullptr || next != nullptr ? &places : nullptr);
  if (next != nullptr) *next = NextStateRecord(last ? *last : core::StateRecord{}, places.Reached);
  Outcome outcome;
  outcome.Console = os.Terminal.Output;
  for (int slot = 1; slot <= 3; ++slot) {
    outcome.Counts += std::to_string(state->Doors[slot].Uses) + " ";
  }
  for (int slot = 2; slot <= core::MAX_USERS && !state->Users[slot].Name.Empty(); ++slot) {
    outcome.Counts +=
        std::string(state->Users[slot].Name.View()) + " " + std::to_string(state->Users[slot].Uses);
  }
  outcome.Counts += " [" + std::string(state->CurrentCaller.View()) + "] " + state->ProgressMark;
  for (const core::HistoryRow& row : state->History.Rows) {
    outcome.History += std::to_string(row.Date.Day) + " " + row.DoorName + " " + row.CallerName +
                       " " + std::to_string(row.Entries) + " " + std::to_string(row.Minutes) + "; ";
  }
  outcome.BytesRead = os.BytesReadFrom(LOG_PATH) - readBefore;
  return outcome;
}

struct Resumption {
  const char* name;
  bool frontDoor;
  std::string first;     // the log as the first run reads it
  std::string appended;  // what the second run finds after it
  std::string firstMoment;
  std::string secondMoment;
};

// Everything that can stand at the end of the log a run leaves, and what
// the next run then finds after it.
std::vector<Resumption> Resumptions() {
  std::vector<Resumption> cases;
  for (bool fd : {false, true}) {
    std::string days = Call(fd, 17, 9, 0, "Ann Walker", "LORD") +
                       Call(fd, 18, 21, 10, "Bob Ito", "TW2002") +
                       Call(fd, 18, 23, 40, "Ann Walker", "BRE");
    std::string nextDay =
        Call(fd, 19, 9, 30, "Cy Young", "LORD") + Call(fd, 19, 20, 0, "Bob Ito", "LORD");
    cases.push_back({"a day appended", fd, days, nextDay, "261219060000", "261220060000"});
    cases.push_back({"no new line", fd, days, "", "261219060000", "261220060000"});
    // Lines after the first run's moment, within a day: left for the next
    // run, which starts at the first of them.
    cases.push_back({"lines later than the moment at the end", fd,
                     days + Call(fd, 19, 6, 30, "Cy Young", "BRE"), nextDay, "261219060000",
                     "261220060000"});
    cases.push_back({"lines later than the moment, then older ones", fd,
                     days + Call(fd, 19, 6, 30, "Cy Young", "BRE") +
                         Line(fd, 19, "05:59:00", "Dee Dee on-line at 2400 baud") + "\r\n",
                     nextDay, "261219060000", "261220060000"});
    // A last line older than the first run's moment, which holds nothing
    // back: the run stops before it when it has no line end yet.
    std::string unfinished = Line(fd, 18, "23:59:30", "Cy Young on-line at 28800 baud");
    cases.push_back({"an unfinished last line", fd, days + unfinished.substr(0, 30),
                     unfinished.substr(30) + "\r\n" + nextDay, "261219060000", "261220060000"});
    cases.push_back({"a carriage return whose line feed comes later", fd, days + unfinished + "\r",
                     "\n" + nextDay, "261219060000", "261220060000"});
    cases.push_back({"a Ctrl-Z that ended the text, written past", fd, days + "\x1A", nextDay,
                     "261219060000", "261220060000"});
    cases.push_back({"a Ctrl-Z that ended the last line, written past", fd,
                     days + unfinished.substr(0, 30) + "\x1A\r\n", "more\r\n" + nextDay,
                     "261219060000", "261220060000"});
    cases.push_back(
        {"an unfinished line later than the moment", fd,
         days + Line(fd, 19, "09:30:05", "Cy Young on-line at 28800 baud").substr(0, 30),
         "\r\n" + nextDay, "261219060000", "261220060000"});
  }
  // The FrontDoor date carried past the resume point: entries after it
  // without a header, one of them past midnight.
  std::string evening = Header(18) + "\r\n" + Line(true, 18, "23:50:00", "Ann Walker on-line") +
                        "\r\n" + Line(true, 18, "23:51:00", "Exec door LORD") + "\r\n";
  std::string pastMidnight = Line(true, 19, "00:10:00", "Exec door BRE") + "\r\n" +
                             Line(true, 19, "00:20:00", "User off-line") + "\r\n";
  cases.push_back({"the header's date carried on", true, evening, pastMidnight, "261218235500",
                   "261219060000"});
  cases.push_back({"a place just past midnight", true, evening + pastMidnight,
                   Line(true, 19, "00:30:00", "Exec door TW2002") + "\r\n", "261219000500",
                   "261219060000"});
  // Each log long enough that what came since and the stretches checked
  // are less than the whole, and with more undated lines first than the
  // console writes steps of at once.
  std::string filler;
  for (int line = 0; line < 3000; ++line) filler += std::string(98, 'x') + "\r\n";
  for (Resumption& c : cases) c.first = filler + c.first;
  return cases;
}

// The second run, from where the first stopped, is the run that reads the
// log whole, and reads the bytes that came since and those after the
// place, and a few stretches before it; in turn and in windows alike.
TEST(ResumePointTest, ReadingFromThePlaceIsReadingWhole) {
  for (const Resumption& c : Resumptions()) {
    for (int form = 0; form < 3; ++form) {
      bool marks = form != 1;
      bool inWindows = form == 2;
      const std::string label = std::string(c.name) + (c.frontDoor ? ", FrontDoor" : ", Opus") +
                                (marks ? ", marks" : ", count") + (inWindows ? ", in windows" : "");
      platform::FakePlatform os;
      os.AddFile(LOG_PATH, c.first);
      core::StateRecord record;
      ScanAt(os, c.frontDoor, "261216000000", c.firstMoment, marks, nullptr, &record);
      ASSERT_EQ(record.Logs.size(), 1u) << label;
      os.AddFile(LOG_PATH, c.first + c.appended);  // the same file, grown
      Outcome resumed = ScanAt(os, c.frontDoor, c.firstMoment, c.secondMoment, marks, &record,
                               nullptr, false, inWindows);

      platform::FakePlatform wholeOs;
      wholeOs.AddFile(LOG_PATH, c.first + c.appended);
      Outcome whole = ScanAt(wholeOs, c.frontDoor, c.firstMoment, c.secondMoment, marks);
      EXPECT_EQ(resumed.Console, whole.Console) << label;
      EXPECT_EQ(resumed.Counts, whole.Counts) << label;
      EXPECT_EQ(resumed.History, whole.History) << label;
      const std::uint64_t place = record.Logs[0].ResumeAt;
      // (Windows of 64 bytes each look past their ends.)
      if (!inWindows) {
        EXPECT_LE(resumed.BytesRead, c.first.size() - place + c.appended.size() +
                                         2 * record.Logs[0].CheckedLength + 8192)
            << label;
      }
      EXPECT_GT(place, c.first.size() / 2) << label << ": the place stands early";
    }
  }
}

// The places of two logs, the second starting with the mark the first
// left, as the progress marks show it.
TEST(ResumePointTest, EachLogOfSeveralNodesGoesOnFromItsOwnPlace) {
  for (bool fd : {false, true}) {
    platform::FakePlatform os;
    std::string first = Call(fd, 18, 21, 10, "Bob Ito", "TW2002");
    std::string second = "short\r\n" + Call(fd, 18, 22, 0, "Ann Walker", "LORD");
    std::string later = Call(fd, 19, 9, 30, "Cy Young", "LORD");
    os.AddFile(LOG_PATH, first);
    os.AddFile(NODE_PATH, second);
    core::StateRecord record;
    ScanAt(os, fd, "261216000000", "261219060000", true, nullptr, &record, true);
    ASSERT_EQ(record.Logs.size(), 2u);
    EXPECT_EQ(record.Logs[1].Path, NODE_PATH);
    EXPECT_EQ(record.Logs[1].LinesBeforeDated, fd ? 2u : 1u) << "the short line, the header";
    os.AddFile(LOG_PATH, first + later);
    Outcome resumed = ScanAt(os, fd, "261219060000", "261220060000", true, &record, nullptr, true);
    platform::FakePlatform wholeOs;
    wholeOs.AddFile(LOG_PATH, first + later);
    wholeOs.AddFile(NODE_PATH, second);
    Outcome whole =
        ScanAt(wholeOs, fd, "261219060000", "261220060000", true, nullptr, nullptr, true);
    EXPECT_EQ(resumed.Console, whole.Console) << (fd ? "FrontDoor" : "Opus");
    EXPECT_EQ(resumed.Counts, whole.Counts) << (fd ? "FrontDoor" : "Opus");
  }
}

// The one result that differs from reading whole: a line before the place
// dated more than a day after the moment that left it is never read
// again, and so never credited. For an Opus line from a year ago, which
// the first run dates a year back and the run of its day would credit
// again, that mends a count; for a node whose clock runs days ahead, it
// loses one.
TEST(ResumePointTest, ALineDatedMoreThanADayAheadBeforeThePlaceStaysUncredited) {
  for (bool fd : {false, true}) {
    const std::string style = fd ? "FrontDoor" : "Opus";
    platform::FakePlatform os;
    std::string first = Call(fd, 18, 21, 10, "Bob Ito", "TW2002") +
                        Call(fd, 21, 10, 0, "Ann Walker", "LORD") +
                        Call(fd, 18, 22, 10, "Bob Ito", "BRE");
    os.AddFile(LOG_PATH, first);
    core::StateRecord record;
    ScanAt(os, fd, "261216000000", "261218230000", false, nullptr, &record);
    EXPECT_EQ(record.Logs[0].ResumeAt, first.size()) << style << ": it holds nothing back";
    Outcome resumed = ScanAt(os, fd, "261218230000", "261221120000", false, &record);
    platform::FakePlatform wholeOs;
    wholeOs.AddFile(LOG_PATH, first);
    Outcome whole = ScanAt(wholeOs, fd, "261218230000", "261221120000", false);
    EXPECT_EQ(whole.Counts.substr(0, 6), "0 1 0 ") << style << ": " << whole.Counts;
    EXPECT_EQ(resumed.Counts.substr(0, 6), "0 0 0 ") << style << ": " << resumed.Counts;
  }
}

struct Placed {
  std::uint64_t ResumeAt;
  std::uint64_t LinesBefore;
  std::uint64_t LinesBeforeDated;
};

// The place a run over the log leaves, read in turn, or in small windows by
// helpers.
core::LogPlace PlaceOf(const std::string& log, bool frontDoor, const std::string& moment,
                       bool inWindows) {
  platform::FakePlatform os;
  os.AddFile(LOG_PATH, log);
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Settings.LogFile = LOG_PATH;
  state->Bbs.LogFormat = frontDoor ? 1 : 0;
  state->Doors[1].LogKey = "LORD";
  state->Users[1].Name = "DUMMY";
  state->LastRunDate = "261218";
  state->LastRunTime = "000000";
  state->MomentDate = moment.substr(0, 6);
  state->MomentTime = moment.substr(6);
  // The clock a second after the moment, as a run reads it.
  int second = std::stoi(moment.substr(6, 2)) * 3600 + std::stoi(moment.substr(8, 2)) * 60 +
               std::stoi(moment.substr(10, 2)) + 1;
  os.Clock = {2026,
              12,
              std::stoi(moment.substr(4, 2)) + second / 86400,
              second / 3600 % 24,
              second / 60 % 60,
              second % 60};
  LogPlaces places;
  ScanLogWith(*state, os,
              inWindows ? ScanPlan{WindowPlan{2, 64}, 0}
                        : ScanPlan{WindowPlan{0, SCAN_WINDOW_SIZE}, WINDOWED_FROM},
              &places);
  EXPECT_EQ(places.Reached.size(), 1u);
  return places.Reached.empty() ? core::LogPlace{} : places.Reached[0];
}

TEST(ResumePointTest, ThePlaceStandsWhereTheNextRunMustStart) {
  const std::string old1 = Line(false, 19, "08:00:00", "Exec door LORD") + "\r\n";    // 39 bytes
  const std::string old2 = Line(false, 19, "09:00:00", "Ann back on-line") + "\r\n";  // 41 bytes
  const std::string later = Line(false, 20, "07:00:00", "Exec door LORD") + "\r\n";
  // A FrontDoor line three days ahead: an Opus line never is, as its
  // month and day after today's make it last year's.
  const std::string farAhead = Header(22) + "\r\n" + Line(true, 22, "07:00:00", "Exec door LORD") +
                               "\r\n" + Header(19) + "\r\n";
  const std::string fdOld =
      Header(19) + "\r\n" + Line(true, 19, "08:00:00", "Exec door LORD") + "\r\n";
  const std::string fdHeader = Header(20) + "\r\n";
  const std::string fdLater = Line(true, 20, "07:00:00", "Exec door LORD") + "\r\n";
  const std::uint64_t o1 = old1.size();
  const std::uint64_t o12 = old1.size() + old2.size();
  static const struct {
    const char* name;
    bool frontDoor;
    std::string log;
    Placed place;
  } cases[] = {
      {"every line older: the end", false, old1 + old2, {o12, 2, 0}},
      {"a line later than the moment", false, old1 + later + old2, {o1, 1, 0}},
      {"a line more than a day ahead holds nothing back",
       true,
       fdOld + farAhead + fdOld,
       {2 * fdOld.size() + farAhead.size(), 7, 1}},
      {"undated lines first", false, "short\r\n\r\n" + old1, {9 + o1, 3, 2}},
      {"nothing dated", false, "short\r\nx\r\n", {10, 2, 2}},
      {"a later line first", false, later + old1, {0, 0, 0}},
      {"no line end yet", false, old1 + old2.substr(0, 20), {o1, 1, 0}},
      {"a carriage return last", false, old1 + old2.substr(0, 39) + "\r", {o1, 1, 0}},
      {"a lone line feed last", false, old1 + old2.substr(0, 39) + "\n", {o12 - 1, 2, 0}},
      {"a Ctrl-Z that opens the last line", false, old1 + "\x1A\r\n", {o1, 1, 0}},
      {"a Ctrl-Z in the last line", false, old1 + "abc\x1A", {o1, 1, 0}},
      {"a FrontDoor line later than the moment", true, fdHeader + fdLater, {fdHeader.size(), 1, 1}},
      // An Opus line of today's day and month a year ago is dated today,
      // later than the moment; the lines of the days after it a year ago
      // are dated last year, and then come this year's: one of them more
      // than a day before the moment shows that it holds nothing back.
      {"an Opus line from a year ago",
       false,
       later + Line(false, 21, "07:00:00", "Exec door LORD") + "\r\n" +
           Line(false, 17, "07:00:00", "Exec door LORD") + "\r\n" + old1 + old2,
       {later.size() + 2 * 39 + o12, 5, 0}},
      {"a line later than the moment after lines long before",
       false,
       Line(false, 17, "07:00:00", "Exec door LORD") + "\r\n" + later + old2,
       {39, 1, 0}},
      // Lines of the days after next, which the style dates last year, drop
      // no line held.
      {"lines of the days after next",
       false,
       old1 + later + Line(false, 22, "07:00:00", "Exec door LORD") + "\r\n",
       {o1, 1, 0}},
      {"an empty log", false, "", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    for (bool inWindows : {false, true}) {
      std::string label = std::string(c.name) + (inWindows ? ", in windows" : ", in turn");
      core::LogPlace place = PlaceOf(c.log, c.frontDoor, "261219235959", inWindows);
      EXPECT_EQ(place.ResumeAt, c.place.ResumeAt) << label;
      EXPECT_EQ(place.LinesBefore, c.place.LinesBefore) << label;
      EXPECT_EQ(place.LinesBeforeDated, c.place.LinesBeforeDated) << label;
      EXPECT_EQ(place.CheckedLength, place.ResumeAt) << label;
    }
  }
}

// Just before midnight, an Opus line of the next day, written while the
// run reads or by a node a little ahead, is dated a year back by its day
// and month: the next run, which dates it tomorrow, is to credit it, and
// it holds back where that run starts.
TEST(ResumePointTest, AnOpusLineOfTomorrowHoldsBackTheNextRunsStart) {
  const std::string old = Line(false, 19, "23:50:00", "Exec door LORD") + "\r\n";
  const std::string tomorrow = Line(false, 20, "00:10:00", "Exec door LORD") + "\r\n";
  const std::string ahead = Line(false, 21, "00:10:00", "Exec door LORD") + "\r\n";
  for (bool inWindows : {false, true}) {
    const char* form = inWindows ? "in windows" : "in turn";
    core::LogPlace place = PlaceOf(old + tomorrow + old, false, "261219235958", inWindows);
    EXPECT_EQ(place.ResumeAt, old.size()) << form;
    EXPECT_EQ(place.LinesBefore, 1u) << form;
    // Two days ahead, it holds nothing back.
    EXPECT_EQ(PlaceOf(old + ahead, false, "261219235958", inWindows).ResumeAt,
              old.size() + ahead.size())
        << form;
  }
}

// The place a log keeps in turn and in windows is the same, the date
// carried to it too, over a log of many windows.
TEST(ResumePointTest, WindowsLeaveThePlaceThatTheReadingInTurnLeaves) {
  for (bool fd : {false, true}) {
    std::string log;
    for (int day = 1; day <= 19; ++day) {
      for (int hour = 8; hour < 23; hour += 2) log += Call(fd, day, hour, 15, "Ann Walker", "LORD");
    }
    for (const char* moment : {"261219160000", "261219225959", "261219235959", "261210000000"}) {
      core::LogPlace inTurn = PlaceOf(log, fd, moment, false);
      core::LogPlace inWindows = PlaceOf(log, fd, moment, true);
      EXPECT_EQ(inWindows, inTurn) << moment << (fd ? ", FrontDoor" : ", Opus");
    }
  }
}

// A log that is not as the last run left it is read whole; each reason is
// told apart, for --check to show.
TEST(ResumePointTest, ALogChangedSinceTheLastRunIsReadWhole) {
  // Long enough that what came since and the stretches checked are less
  // than the whole.
  std::string filler;
  for (int line = 0; line < 3000; ++line) filler += std::string(98, 'x') + "\r\n";
  const std::string log = filler + Call(false, 18, 21, 10, "Bob Ito", "TW2002") +
                          Call(false, 18, 23, 40, "Ann Walker", "BRE");
  static const struct {
    const char* name;
    ResumeVerdict verdict;
  } cases[] = {
      {"as the last run left it, grown", ResumeVerdict::Resumes},
      {"no entry for its path", ResumeVerdict::NoEntry},
      {"read in the other style", ResumeVerdict::OtherStyle},
      {"rotated", ResumeVerdict::OtherFile},
      {"cut", ResumeVerdict::Shorter},
      {"edited near the end", ResumeVerdict::Changed},
      {"the statistics of an older run put back", ResumeVerdict::StatisticsOlder},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    os.AddFile(LOG_PATH, log);
    core::StateRecord record;
    ScanAt(os, false, "261216000000", "261219060000", false, nullptr, &record);
    ASSERT_EQ(record.Logs.size(), 1u);
    core::LogPlace& place = record.Logs[0];
    std::string now = log + Call(false, 19, 9, 30, "Cy Young", "LORD");
    std::string lastRun = "261219060000";
    if (c.verdict == ResumeVerdict::NoEntry) place.Path = "C:\\RA\\OTHER.LOG";
    if (c.verdict == ResumeVerdict::OtherStyle) place.Style = 1;
    if (c.verdict == ResumeVerdict::OtherFile) os.Remove(LOG_PATH);
    if (c.verdict == ResumeVerdict::Shorter) now = log.substr(0, log.size() - 1);
    if (c.verdict == ResumeVerdict::Changed) now[log.size() - 10] = 'x';
    if (c.verdict == ResumeVerdict::StatisticsOlder) lastRun = "261219055959";
    os.AddFile(LOG_PATH, now);
    auto file = os.Open(LOG_PATH, platform::Access::Read);
    ResumeJudgement judgement =
        JudgeLogPlace(record.LogAt(LOG_PATH), *file, lastRun, LogStyle::Opus);
    EXPECT_EQ(judgement.Verdict, c.verdict) << c.name;
    bool resumes = c.verdict == ResumeVerdict::Resumes;
    EXPECT_EQ(judgement.Start.At, resumes ? log.size() : 0u) << c.name;
    EXPECT_EQ(judgement.Start.LinesBefore, resumes ? 3010u : 0u) << c.name;
    // And the run reads what the judgement says: all of it, or what came since.
    std::uint64_t read = ScanAt(os, false, lastRun, "261220060000", false, &record).BytesRead;
    if (resumes) {
      EXPECT_LT(read, now.size()) << c.name;
    } else {
      EXPECT_GE(read, now.size()) << c.name;
    }
  }
}

TEST(ResumePointTest, TheNextRecordKeepsThePlacesOfLogsNotRead) {
  core::StateRecord last;
  for (const char* path : {"A.LOG", "B.LOG", "C.LOG"}) {
    last.Logs.emplace_back();
    last.Logs.back().Path = path;
    last.Logs.back().ResumeAt = 1;
  }
  last.History = core::HistoryPlace{};
  last.History->Path = "ZORVHIST.CSV";
  std::vector<core::LogPlace> reached(2);
  reached[0].Path = "B.LOG";
  reached[0].ResumeAt = 2;
  reached[1].Path = "D.LOG";
  core::StateRecord next = NextStateRecord(last, reached);
  std::vector<std::string> paths;
  for (const core::LogPlace& place : next.Logs) paths.push_back(place.Path);
  EXPECT_EQ(paths, (std::vector<std::string>{"B.LOG", "D.LOG", "A.LOG", "C.LOG"}));
  EXPECT_EQ(next.Logs[0].ResumeAt, 2u) << "this run's place";
  EXPECT_EQ(next.History, last.History);
}

}  // namespace
}  // namespace zorvand::log
