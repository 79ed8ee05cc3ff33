// The templates of examples/templates/ give exactly the classic screens,
// whatever the report holds: every bulletin in both forms, with the clear
// code and the prompt on and off, in every date form, with names of 33 to
// 40 characters, figures too wide for their columns, a "NONE" door in the
// first slot, names of odd and even length and lists without rows. Then
// the codes one by one: formats, centring, the first row, the plain form.
#include "templates/template_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/fake_platform.h"
#include "screens/bulletin_screens.h"
#include "screens/bulletins.h"
#include "templates/template_reader.h"
#include "templates/templated_screens.h"
#include "tests/e2e_support.h"
#include "tests/screen_fixture.h"

namespace zorvand::templates {
namespace {

using screens::ScreenVariant;

// The example template of each bulletin that gives its classic look.
const struct {
  // The name must be one BulletinNamed knows, since the first test dereferences its answer without
  // a check.
  const char* Bulletin;
  const char* File;
} CLASSIC_TEMPLATES[] = {
    {"ZORVAND", "DOORS.ANS"},  {"ZORVIST", "USERS.ANS"}, {"ZORVWEEK", "WEEK.ANS"},
    {"ZORVMNTH", "MONTH.ANS"}, {"ZORVTIME", "TIME.ANS"},
};

// Opened as binary so that CR LF and control bytes reach the reader unchanged. A file that cannot
// be opened gives an empty text and no error of its own.
std::string ExampleFile(const std::string& name) {
  std::ifstream file(std::string(ZORVAND_SOURCE_DIR) + "/examples/templates/" + name,
                     std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A failed read is reported but does not stop the test, and whatever was read is still returned.
// The message after EXPECT_FALSE is worked out only on failure, so the error is dereferenced only
// when there is one.
Template Read(const std::string& file, const screens::Bulletin& bulletin, bool callers = false) {
  ReadTemplateResult read = ReadTemplate(file, {bulletin.List, callers});
  EXPECT_FALSE(read.Error) << read.Error->Line << ": " << read.Error->What;
  return read.Read;
}

// Every visit falls in March 1991, so only the day is given. The last three numbers are entries,
// visits and minutes, in that order; swapping them would still compile.
core::HistoryRow Visit(int day, int place, const char* door, const char* caller,
                       std::uint64_t entries, std::uint64_t visits, std::uint64_t minutes) {
  return {{1991, 3, day}, place, door, caller, entries, visits, minutes};
}

// The reports the screens have edge cases in, each a change to the
// fixture's state (two doors, three callers, a week of history).
const struct {
  // Printed with the template's file name when a comparison fails, so it should tell the case from
  // the others.
  const char* Label;
  // Each change gets a state fresh from CaseState, so the cases do not add up and their order does
  // not matter.
  std::function<void(core::RunState&)> Change;
} CASES[] = {
    {"the fixture", [](core::RunState&) {}},
    {"odd names of the BBS and the sysop",
     [](core::RunState& s) {
       s.Bbs.BbsSystemName = "Harbour Lights";
       // With 11 characters this name has an odd length, where the centred form carries an extra
       // space and the form elsewhere does not.
       s.Bbs.BbsSysopName = "Ann Walkers";
     }},
    {"the longest names: 29 and 35 characters",
     [](core::RunState& s) {
       s.Bbs.BbsSystemName = "The Harbour Lights BBS Online";
       s.Bbs.BbsSysopName = "Annabel Walker-Smythe of Shelbyvill";
     }},
    {"names of 33 to 40 characters",
     [](core::RunState& s) {
       s.Doors[1].Name = "THE LEGEND OF THE RED DRAGON, PART II";    // 37
       s.Users[2].Name = "BARTHOLOMEW MONTGOMERY-FITZWILLIAM III";   // 38
       s.Users[3].Name = "MAXIMILIAN ALEXANDER VON HOHENZOLLERN-S";  // 39
       s.Users[4].Name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL";  // 39
       // The caller here has 40 characters, one more than the name in user slot 4: the two differ
       // only in the final M.
       s.History.Rows.push_back(Visit(4, 2, "THE LEGEND OF THE RED DRAGON, PART II",
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLM", 1, 1, 3));
     }},
    {"figures too wide for their columns",
     [](core::RunState& s) {
       s.Doors[1].Uses = 32767;
       s.Doors[1].Since = "910305";
       s.Users[2].Uses = 32767;
       s.History.Rows.push_back(
           Visit(5, 1, "TRADE WARS", "DAVE O'BRIEN", 123456789, 987654321, 99999999999));
       // 60007 minutes are 1000 hours and 7 minutes in a single visit: a four-digit hour count
       // beside the far larger figures of the row above.
       s.History.Rows.push_back(Visit(5, 2, "GLOBAL WAR", "CAROL DUNN", 1, 1, 60 * 1000 + 7));
     }},
    {"a NONE door in the first slot", [](core::RunState& s) { s.Doors[1].Name = "NONE"; }},
    {"lists without rows",
     [](core::RunState& s) {
       // The door slots in use are counted from 1, and CaseState fills just these two.
       for (int slot = 1; slot <= 2; ++slot) s.Doors[slot] = core::DoorSlot{};
       // User slot 1 keeps its DUMMY entry, so the case also expects that entry to make no row.
       s.Users[2] = s.Users[3] = s.Users[4] = core::UserSlot{};
       // The lists of the periods draw on the history, so emptying the slots alone would leave
       // them with rows.
       s.History.Rows.clear();
     }},
    {"DOORS and USERS cut the lists",
     [](core::RunState& s) {
       // One of two doors and two of three callers: both limits lie below the number of rows, so
       // each really cuts something.
       s.Settings.DoorsShown = 1;
       s.Settings.UsersShown = 2;
     }},
    {"the sysop and a hidden caller left off",
     [](core::RunState& s) {
       // The sysop of the fixture, Ann Walker, stands in user slot 4 and has a visit on day 5, and
       // Carol Dunn has a slot and a visit too, so both exclusions have rows to remove.
       s.Bbs.ExcludeSysop = 1;
       s.Settings.HiddenCallers = {"CAROL DUNN"};
     }},
    {"names with control bytes",
     [](core::RunState& s) {
       // The names hold whole ANSI codes, a clear and a blink, as well as single control bytes.
       // Template text and values take different paths through the writer, and this case covers
       // the values.
       s.Bbs.BbsSystemName = "Evil\x1B[2JBBS\x01";
       s.Users[2].Name = "DAVE\x1B[5m\x07O'BRIEN";
     }},
    {"CLEARSCREEN NO", [](core::RunState& s) { s.Settings.ClearScreen = "NO"; }},
    {"ENTER NO", [](core::RunState& s) { s.Settings.EnterPrompt = "NO"; }},
    {"DATEFORMAT DD/MM/YY",
     [](core::RunState& s) { s.Settings.DateForm = core::DateFormat::DdMmYy; }},
    {"DATEFORMAT MM/DD/YY",
     [](core::RunState& s) { s.Settings.DateForm = core::DateFormat::MmDdYy; }},
    {"DATEFORMAT YYYY-MM-DD",
     [](core::RunState& s) { s.Settings.DateForm = core::DateFormat::YyyyMmDd; }},
};

// Builds a new state at each call, so a test may change it freely. The history is switched on
// because three of the five bulletins are drawn from it.
std::unique_ptr<core::RunState> CaseState() {
  auto state = testing::ScreenState();
  state->Settings.HistoryOn = true;
  state->StartDate = "910301";
  state->Doors[1] = {"TW2002", "TRADE WARS", 12, "910302"};
  state->Doors[2] = {"GWAR", "GLOBAL WAR", 3, "910302"};
  state->Users[1] = {"DUMMY", 0, "910301"};
  state->Users[2] = {"DAVE O'BRIEN", 30, "910301"};
  state->Users[3] = {"CAROL DUNN", 12, "910302"};
  state->Users[4] = {"ANN WALKER", 9, "910302"};
  // Three visits, one for each caller, on days 1, 3 and 5; the last is the day of the report,
  // which @TO@ shows as 91/03/05.
  state->History.Rows = {
      Visit(1, 1, "TRADE WARS", "DAVE O'BRIEN", 2, 3, 75),
      Visit(3, 2, "GLOBAL WAR", "CAROL DUNN", 1, 1, 12),
      Visit(5, 1, "TRADE WARS", "ANN WALKER", 1, 1, 240),
  };
  return state;
}

// The yardstick is the classic composer run on the same report, not a stored file: 15 cases, five
// bulletins and two variants make 150 comparisons. The next test compares with stored screens
// instead.
TEST(TemplateWriterTest, TheExamplesGiveTheClassicScreens) {
  for (const auto& c : CASES) {
    auto state = CaseState();
    c.Change(*state);
    // Made after the change, since the report and the context are worked out from the state.
    const report::Report report = testing::ReportOf(*state);
    const screens::ScreenContext context = screens::RunScreenContext(state->Settings, report);
    const screens::ScreenComposer classic;
    for (const auto& example : CLASSIC_TEMPLATES) {
      const screens::Bulletin& bulletin = *screens::BulletinNamed(example.Bulletin);
      const report::RankedList& list = *report.List(bulletin.List);
      // Read once for each bulletin and written in both variants, as in a run.
      Template look = Read(ExampleFile(example.File), bulletin);
      for (ScreenVariant variant : {ScreenVariant::Ansi, ScreenVariant::Plain}) {
        EXPECT_EQ(WriteTemplate(look, variant, context, report, list),
                  classic.Compose(bulletin, variant, context, report, list))
            << c.Label << ": " << example.File
            << (variant == ScreenVariant::Ansi ? " ANS" : " ASC");
      }
    }
  }
}

// The golden screens of the history's unit test, written again through the
// run's screens with the classic templates for all five bulletins.
TEST(TemplateWriterTest, TheExamplesGiveTheHistorysGoldenScreens) {
  platform::FakePlatform os;
  os.Clock = testing::TURN_OF_THE_YEAR_CLOCK;
  auto state = testing::TurnOfTheYearState();
  state->Settings.HiddenCallers = {"BOB MARTIN"};
  for (const auto& example : CLASSIC_TEMPLATES) {
    std::string path = std::string("C:\\LOOK\\") + example.File;
    // The template goes into the fake file system and its path into the settings, so LoadTemplates
    // finds it just as it would in a run.
    os.AddFile(path, ExampleFile(example.File));
    state->Settings.Templates.push_back({example.Bulletin, path});
  }
  TemplatedScreens looks;
  // Must stop the test on failure: a bulletin without a template falls back on its classic layout,
  // so the comparisons below could pass without any template in use.
  ASSERT_TRUE(LoadTemplates(state->Settings, os, looks));
  const report::Report report = report::ReportOf(*state, os.Clock, core::DateOf(os.Clock));
  ASSERT_TRUE(static_cast<bool>(screens::WriteBulletinScreens(*state, report, os, looks)));
  // All five templates are loaded, but only the three bulletins of the history, in both variants,
  // have golden files compared here.
  for (const char* name : {"ZORVWEEK.ANS", "ZORVWEEK.ASC", "ZORVMNTH.ANS", "ZORVMNTH.ASC",
                           "ZORVTIME.ANS", "ZORVTIME.ASC"}) {
    std::ifstream in(testing::Fixture(std::string("screens/history/") + name), std::ios::binary);
    std::string golden(std::istreambuf_iterator<char>(in), {});
    // A golden file that is missing reads as empty; stopping here names it, where the comparison
    // would only show a difference.
    ASSERT_FALSE(golden.empty()) << name;
    EXPECT_EQ(os.Content(std::string("C:\\RA\\TXT\\") + name), golden) << name;
  }
}

// The values of a one-line template for the doors list of the fixture.
std::string Written(const std::string& file, ScreenVariant variant = ScreenVariant::Plain,
                    const char* bulletinName = "ZORVAND") {
  auto state = CaseState();
  const report::Report report = testing::ReportOf(*state);
  const screens::Bulletin& bulletin = *screens::BulletinNamed(bulletinName);
  ReadTemplateResult read = ReadTemplate(file, {bulletin.List, false});
  // A read error comes back as the text, so the comparison in the table shows it next to the
  // expected line.
  if (read.Error) return "error line " + std::to_string(read.Error->Line) + ": " + read.Error->What;
  return WriteTemplate(read.Read, variant, screens::RunScreenContext(state->Settings, report),
                       report, *report.List(bulletin.List));
}

TEST(TemplateWriterTest, TheCodesOneByOne) {
  // The expected texts are the plain form. Where a Ctrl-Z comes before a b the literal is split,
  // because b is a hex digit and \x1Ab would be read as one escape. The SAUCE case adds 121 spaces
  // to 7 characters for the record's fixed 128 bytes.
  static const struct {
    const char* label;
    // In a format the last ! asks for the cut and an earlier one is the fill: with :6!!@ the text
    // 2.02 is padded by two to 2.02!!, and with :4>!!@ Harbour BB is cut to Harb.
    std::string file;
    std::string plain;
  } cases[] = {
      {"the screen's values", "@BBS@|@SYSOP@|@DATE@|@TIME@|@FROM@|@TO@|@VERSION@",
       "Harbour BB|Ann Walker|91/03/05|07:15|91/03/01|91/03/05|2.02"},
      {"in any letter case", "@bbs@ @Version@", "Harbour BB 2.02"},
      {"@@ is an @", "sysop@@harbour @@@BBS@@@", "sysop@harbour @Harbour BB@"},
      {"width, fill, alignment", "[@BBS:14.@][@BBS:14>@][@BBS:14<*@][@BBS:14>-@]",
       "[Harbour BB....][    Harbour BB][Harbour BB****][----Harbour BB]"},
      {"a longer value whole, or cut with !", "[@BBS:4@][@BBS:4!@][@BBS:4.!@][@BBS:4>!!@]",
       "[Harbour BB][Harb][Harb][Harb]"},
      {"! as the fill when it is not the last", "[@VERSION:6!!@]", "[2.02!!]"},
      {"centred by the visible width, colour codes not counted",
       "|@CENTER:20@\x1B[1;31m<@BBS@>\x1B[0m@ENDCENTER@|", "|    <Harbour BB>    |"},
      {"an odd text leaves the end one short", "|@CENTER:10@abc@ENDCENTER@|", "|   abc   |"},
      {"a text wider than its columns gets no spaces", "|@CENTER:3@abcd@ENDCENTER@|", "|abcd|"},
      {"a cursor-forward code counts its columns", "|@CENTER:10@\x1B[4Cab@ENDCENTER@|",
       "|      ab  |"},
      {"cursor forward as spaces in the plain form", "a\x1B[3Cb\x1B[Cc\x1B[2;5Hd", "a   b cd"},
      {"the rows block, the first row only in @FIRST@",
       "top\r\n@ROWS@\r\n@RANK:3>@ @FIRST@*@ENDFIRST@@NAME:12.@@USED:4>@\r\n@END@\r\nend",
       "top\r\n  1 *Trade Wars..  12\r\n  2 Global War..   3\r\nend"},
      {"markers with spaces around them, in any letter case", "  @rows@ \r\n@NAME@;\r\n @End@\r\n",
       "Trade Wars;\r\nGlobal War;\r\n"},
      {"LF alone ends a line too; a last line without its end stays so", "a\nb\r\nc",
       "a\r\nb\r\nc"},
      {"Ctrl-Z and a SAUCE record left out",
       "ab\r\n\x1A"
       "SAUCE00" +
           std::string(121, ' '),
       "ab\r\n"},
      {"a line of 80 columns without a line end runs on as it stands",
       std::string(80, '\xDB') + "@VERSION@\r\n", std::string(80, '\xDB') + "2.02\r\n"},
      {"a Ctrl-Z in the text stays",
       "a\x1A"
       "b",
       "a\x1A"
       "b"},
      {"the clear code of the plain form", "@CLEAR@x", "\x0Cx"},
      {"the prompt", "x\r\n@ENTER@", "x\r\n\r\n          Press ENTER to Continue\x01\r\n"},
  };
  // EXPECT and not ASSERT, so one wrong code does not hide the results of those after it.
  for (const auto& c : cases) EXPECT_EQ(Written(c.file), c.plain) << c.label;
  // On the ANSI screen the colour code and ESC [ 3 C stay as bytes, where the plain form would
  // drop the one and write three spaces for the other. The ten characters of the name get two dots
  // to reach 12.
  EXPECT_EQ(Written("\x1B[1;31m@CLEAR@@BBS:12.@\x1B[3C|", ScreenVariant::Ansi),
            "\x1B[1;31m\x1B[2JHarbour BB..\x1B[3C|");
}

// A figure of a period with a width is what the classic column of that
// width shows: the largest value it holds when the figure is too wide.
TEST(TemplateWriterTest, APeriodsFigureInItsWidth) {
  auto state = CaseState();
  // A single visit row, so these numbers are the figures of the one row written. The minutes make
  // 1666666666 hours, ten digits, which 8 columns cannot hold: 9999999h. The 1000 visits are one
  // digit too many for 3 columns and become 999.
  state->History.Rows = {Visit(5, 1, "TRADE WARS", "DAVE O'BRIEN", 123456789, 1000, 99999999999)};
  const report::Report report = testing::ReportOf(*state);
  const screens::Bulletin& week = *screens::BulletinNamed("ZORVWEEK");
  // Codes with and without a width stand side by side, to show that only a width brings the limit
  // in.
  ReadTemplateResult read = ReadTemplate(
      "@ROWS@\r\n@ENTRIES:7>@|@ENTRIES@|@DOORTIME:8>@|@PERVISIT:10>@|@VISITS:3@|@MINUTES@|"
      "@PERVISIT:2@\r\n@END@\r\n",
      {week.List, false});
  // Stops on an error, since the template is used right below.
  ASSERT_FALSE(read.Error) << read.Error->What;
  // Minutes per visit come to 99999999.999, which rounds to 100000000.0, eleven characters. In 10
  // columns that becomes 99999999.9; a width of 2 is below the three columns the form needs, so
  // the whole text stands.
  EXPECT_EQ(WriteTemplate(read.Read, ScreenVariant::Plain,
                          screens::RunScreenContext(state->Settings, report), report,
                          *report.List(week.List)),
            "9999999|123456789|9999999h|99999999.9|999|99999999999|100000000.0\r\n");
}

}  // namespace
}  // namespace zorvand::templates
