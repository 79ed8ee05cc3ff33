/*
 * Runs the log survey over two small in-memory logs, one in each style, and checks the counts, the
 * first and last dated lines, the early stop and the warning count. Both logs are read under both
 * styles, so a line dated by the wrong style shows up as a wrong count. The expected numbers
 * depend on the exact lines of the two logs and on the clock and bounds set in Plan.
 */
#include "log/log_survey.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file.h"

namespace zorvand::log {
namespace {

// Three of the five lines are dated: the second starts with ":" instead of ">", and "short line"
// has no ">" either.
const std::string OPUS_LOG =
    "> 18 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud\r\n"
    ": 18 Dec 08:05:41 RA   Calling from Springfield\r\n"
    "> 18 Dec 08:06:10 RA   Exec door TW2002 (node 1)\r\n"
    "short line\r\n"
    "> 19 Dec 21:40:55 RA   User off-line\r\n";

// The blank line and the two headers count as lines read but not as dated ones, which leaves three
// dated lines of seven.
const std::string FRONTDOOR_LOG =
    "\r\n"
    "----------  Fri 18 Dec 26, RA 2.02 line #1\r\n"
    "> 08:05:30  Ann Walker on-line at 2400 baud\r\n"
    "> 08:06:10  Exec door TW2002 in node 1\r\n"
    "> 08:40:55  User off-line\r\n"  // 25 characters: no dated line
    "----------  Sat 19 Dec 26, RA 2.02 line #1\r\n"
    "> 21:40:55  Bob Martin on-line at 9600 baud\r\n";

SurveyPlan Plan(std::uint8_t style, bool stop = false) {
  SurveyPlan plan;
  plan.Style = style;
  // Opus lines carry no year, so this day supplies it: 18 and 19 December are not after 20
  // December and get "26". With a day in early January 2026 they would get "25" and the expected
  // stamps would fail.
  plan.Today = OpusTodayFor(platform::LocalTime{2026, 12, 20, 8, 0, 0});
  // The lower bound lies between the first two dated lines of each log: 08:05:30 is dated but not
  // newer, 08:06:10 is newer, hence 2 newer of 3 dated.
  plan.Newer = NewerLineTest("261218080600", "261220075959");
  plan.StopAtFirstDated = stop;
  return plan;
}

// Each style dates its own lines only; the newer lines, the first and the
// last are those of the configured style; the visit sees every line.
TEST(LogSurveyTest, CountsTheLinesEachStyleDates) {
  static const struct {
    const char* name;
    const std::string* log;
    std::uint8_t style;
    std::uint64_t lines, opus, frontDoor, newer;
    const char* first;  // the stamp, "" none
    const char* last;
  } cases[] = {
      {"Opus as Opus", &OPUS_LOG, OPUS_STYLE, 5, 3, 0, 2, "261218080530", "261219214055"},
      {"Opus as FrontDoor", &OPUS_LOG, FRONTDOOR_STYLE, 5, 3, 0, 0, "", ""},
      {"FrontDoor as FrontDoor", &FRONTDOOR_LOG, FRONTDOOR_STYLE, 7, 0, 3, 2, "261218080530",
       "261219214055"},
      {"FrontDoor as Opus", &FRONTDOOR_LOG, OPUS_STYLE, 7, 0, 3, 0, "", ""},
  };
  for (const auto& c : cases) {
    platform::MemoryFile file(*c.log);
    std::uint64_t visited = 0;
    std::uint64_t visitedDated = 0;
    // The visit runs before undated lines are skipped, so it is called for all lines, and its flag
    // follows the configured style alone.
    LogSurvey survey = SurveyLog(file, "RA.LOG", Plan(c.style), [&](std::string_view, bool dated) {
      ++visited;
      visitedDated += dated ? 1 : 0;
    });
    EXPECT_EQ(survey.Lines, c.lines) << c.name;
    EXPECT_EQ(survey.DatedIn[OPUS_STYLE], c.opus) << c.name;
    EXPECT_EQ(survey.DatedIn[FRONTDOOR_STYLE], c.frontDoor) << c.name;
    EXPECT_EQ(survey.Newer, c.newer) << c.name;
    EXPECT_EQ(visited, c.lines) << c.name;
    EXPECT_EQ(visitedDated, survey.DatedIn[c.style]) << c.name;
    EXPECT_EQ(survey.FirstDated ? std::string(survey.FirstDated->Stamp.View()) : "", c.first)
        << c.name;
    EXPECT_EQ(survey.LastDated ? std::string(survey.LastDated->Stamp.View()) : "", c.last)
        << c.name;
  }
}

TEST(LogSurveyTest, TheFirstAndLastDatedLinesAreKeptAsRead) {
  platform::MemoryFile file(FRONTDOOR_LOG);
  LogSurvey survey = SurveyLog(file, "RA.LOG", Plan(FRONTDOOR_STYLE));
  ASSERT_TRUE(survey.FirstDated && survey.LastDated);
  // Numbers count every line read, so the blank line and the header put the first dated line at 3.
  EXPECT_EQ(survey.FirstDated->Number, 3u);
  EXPECT_EQ(survey.FirstDated->Text, "> 08:05:30  Ann Walker on-line at 2400 baud");
  EXPECT_EQ(survey.LastDated->Number, 7u);
  EXPECT_EQ(survey.LastDated->Text, "> 21:40:55  Bob Martin on-line at 9600 baud");
}

// A normal run's look ends at the first line its style dates; a log that
// style dates nowhere is read whole.
TEST(LogSurveyTest, StopsAtTheFirstLineTheConfiguredStyleDates) {
  platform::MemoryFile right(FRONTDOOR_LOG);
  LogSurvey found = SurveyLog(right, "RA.LOG", Plan(FRONTDOOR_STYLE, true));
  // The blank line, the header and the first dated line are read, then the loop breaks.
  EXPECT_EQ(found.Lines, 3u);
  EXPECT_EQ(found.DatedIn[FRONTDOOR_STYLE], 1u);
  platform::MemoryFile wrong(FRONTDOOR_LOG);
  LogSurvey none = SurveyLog(wrong, "RA.LOG", Plan(OPUS_STYLE, true));
  EXPECT_EQ(none.Lines, 7u);
  EXPECT_EQ(none.DatedIn[OPUS_STYLE], 0u);
  EXPECT_EQ(none.DatedIn[FRONTDOOR_STYLE], 3u);
}

// The warning of a normal run: a log that its style dates nowhere, and the
// other style somewhere; no other log, and no style the scan does not know.
TEST(LogSurveyTest, ALogDatedOnlyInTheOtherStyle) {
  static const struct {
    const char* name;
    std::string log;
    std::uint8_t style;
    std::optional<std::uint64_t> other;
  } cases[] = {
      {"Opus as Opus", OPUS_LOG, OPUS_STYLE, std::nullopt},
      {"FrontDoor as Opus", FRONTDOOR_LOG, OPUS_STYLE, 3},
      {"Opus as FrontDoor", OPUS_LOG, FRONTDOOR_STYLE, 3},
      {"one Opus line among FrontDoor ones", FRONTDOOR_LOG + OPUS_LOG.substr(0, 56), OPUS_STYLE,
       std::nullopt},
      {"no dated line at all", "hello\r\nworld of lines, every one of them undated\r\n", OPUS_STYLE,
       std::nullopt},
      {"an empty log", "", FRONTDOOR_STYLE, std::nullopt},
      {"a style the scan does not know", FRONTDOOR_LOG, 2, std::nullopt},
  };
  for (const auto& c : cases) {
    platform::MemoryFile file(c.log);
    EXPECT_EQ(DatedOnlyInTheOtherStyle(file, "RA.LOG", c.style), c.other) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::log
