// The TEMPLATE lines of a run: the templates read and used for their
// bulletins only, those of the history only with it on, the refusals with
// their path and line, and what --check says.
#include "templates/templated_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/fake_platform.h"
#include "templates/template_reader.h"
#include "tests/screen_fixture.h"

namespace zorvand::templates {
namespace {

// A whole template in one string: the lines between @ROWS@ and @END@ are repeated for each entry
// of the list, and those two marker lines leave no line of their own in the output. With one door
// in the list it yields the heading and the single row "1 Trade Wars".
const std::string LOOK = "@CLEAR@Doors of @BBS@\r\n@ROWS@\r\n@RANK@ @NAME@\r\n@END@\r\n@ENTER@";

std::unique_ptr<core::RunState> LookState(std::vector<core::TemplateSetting> templates) {
  auto state = testing::ScreenState();
  // The only door these tests set themselves. The screens show its name as "Trade Wars", so the
  // capitals given here are not what a composed row holds.
  state->Doors[1] = {"TW2002", "TRADE WARS", 12, "910302"};
  state->Settings.Templates = std::move(templates);
  return state;
}

// Compares whole paths, so a test must ask with the same spelling as its template setting. It
// answers for everything the fake has opened so far, so the moment of the question matters.
bool Read(const platform::FakePlatform& os, const std::string& path) {
  return std::find(os.Opened.begin(), os.Opened.end(), path) != os.Opened.end();
}

TEST(TemplatedScreensTest, ATemplateStandsInForItsBulletinOnly) {
  platform::FakePlatform os;
  os.AddFile("C:\\LOOK\\DOORS.ANS", LOOK);
  os.AddFile("/srv/Look/Week.ans", "@ROWS@\r\n@NAME@\r\n@END@\r\n");
  auto state = LookState({{"ZORVAND", "C:\\LOOK\\DOORS.ANS"},
                          {"ZORVWEEK", "/srv/Look/Week.ans"},
                          {"ZORVANDX", "C:\\LOOK\\NONE.ANS"}});
  TemplatedScreens screens;
  // The load succeeds although NONE.ANS was never added to the fake: a setting whose name is no
  // bulletin is passed over before its file is touched.
  ASSERT_TRUE(LoadTemplates(state->Settings, os, screens));
  EXPECT_TRUE(screens.Has(*screens::BulletinNamed("ZORVAND")));
  EXPECT_FALSE(screens.Has(*screens::BulletinNamed("ZORVWEEK"))) << "no history";
  EXPECT_FALSE(Read(os, "/srv/Look/Week.ans"));
  EXPECT_FALSE(Read(os, "C:\\LOOK\\NONE.ANS")) << "no bulletin of that name";
  EXPECT_EQ(os.Operations(), 0) << "nothing written";

  const report::Report report = testing::ReportOf(*state);
  const screens::ScreenContext context = screens::RunScreenContext(state->Settings, report);
  const screens::Bulletin& doors = *screens::BulletinNamed("ZORVAND");
  const screens::Bulletin& users = *screens::BulletinNamed("ZORVIST");
  // @CLEAR@ becomes \x0C, and @ENTER@ becomes an empty line, ten spaces, the prompt, \x01 and a
  // line end. The literal is split after "\x0C" because the D of "Doors" is a hex digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(screens.Compose(doors, screens::ScreenVariant::Plain, context, report, report.Doors),
            "\x0C"
            "Doors of Harbour BB\r\n1 Trade Wars\r\n\r\n          Press ENTER to "
            "Continue\x01\r\n");
  // ZORVIST has no template here, so its screen must equal, byte for byte, what the plain
  // ScreenComposer makes.
  EXPECT_EQ(screens.Compose(users, screens::ScreenVariant::Ansi, context, report, report.Callers),
            screens::ScreenComposer().Compose(users, screens::ScreenVariant::Ansi, context, report,
                                              report.Callers));

  // On the web page, the same look without the clear code and the prompt.
  std::vector<screens::AnsiScreen> page =
      screens::ComposeAnsiScreens(state->Settings, report, screens);
  // Both screens are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].Bytes, "Doors of Harbour BB\r\n1 Trade Wars\r\n");
  EXPECT_EQ(page[1].Bytes, screens::ComposeAnsiScreens(state->Settings, report)[1].Bytes);

  // The same settings and files, with only the history switched on: the ZORVWEEK template passed
  // over before is now loaded.
  state->Settings.HistoryOn = true;
  TemplatedScreens withHistory;
  ASSERT_TRUE(LoadTemplates(state->Settings, os, withHistory));
  EXPECT_TRUE(withHistory.Has(*screens::BulletinNamed("ZORVWEEK")));
}

TEST(TemplatedScreensTest, ATemplateThatCannotBeUsedRefusesTheRun) {
  static const struct {
    const char* label;
    std::string file;  // none: not there
    std::string refusal;
  } cases[] = {
      {"missing", "",
       "Error in template C:\\LOOK\\DOORS.ANS: it cannot be read: I/O error 2 (file not found)"},
      {"an unknown code", "top\r\n\r\n@BBS@ @SYSOPS@\r\n",
       "Error in template C:\\LOOK\\DOORS.ANS line 3: unknown code @SYSOPS@"},
      {"too large", std::string(MAX_TEMPLATE_BYTES + 1, ' '),
       "Error in template C:\\LOOK\\DOORS.ANS: it is larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    // An empty string stands for a file that is not there, so a template that exists but is empty
    // cannot be a case of this table.
    if (!c.file.empty()) os.AddFile("C:\\LOOK\\DOORS.ANS", c.file);
    os.AddFile("C:\\LOOK\\USERS.ANS", "@ROWS@\r\n@NAME@\r\n@END@\r\n");
    // The faulty template comes first, so that a load which went on after the refusal would be
    // seen opening USERS.ANS.
    auto state =
        LookState({{"ZORVAND", "C:\\LOOK\\DOORS.ANS"}, {"ZORVIST", "C:\\LOOK\\USERS.ANS"}});
    TemplatedScreens screens;
    core::Outcome loaded = LoadTemplates(state->Settings, os, screens);
    ASSERT_FALSE(loaded) << c.label;
    EXPECT_EQ(loaded.Refused().Words, c.refusal) << c.label;
    EXPECT_NE(loaded.Refused().Why.find(" template "), std::string::npos) << loaded.Refused().Why;
    EXPECT_NE(loaded.Refused().Why.find("C:\\LOOK\\DOORS.ANS"), std::string::npos)
        << loaded.Refused().Why;
    // Asked before CheckTemplates runs, since that goes on past a faulty template and uses the
    // same fake, whose list of opens would no longer tell what the load did.
    EXPECT_FALSE(Read(os, "C:\\LOOK\\USERS.ANS")) << c.label << ": no further";
    EXPECT_EQ(
        CheckTemplates(state->Settings, os),
        std::vector<std::string>{
            c.refusal + ": every run refuses with it; correct the template, or remove the line"})
        << c.label;
  }
}

TEST(TemplatedScreensTest, CheckNamesEveryTemplateNotUsed) {
  platform::FakePlatform os;
  os.AddFile("C:\\LOOK\\DOORS.ANS", LOOK);
  os.AddFile("C:\\LOOK\\WEEK.ANS", "@ROWS@\r\n@NAME@\r\n@END@\r\n");
  os.AddFile("C:\\LOOK\\TIME.ANS", "@ROWS@\r\n@USED@\r\n@END@\r\n");
  // Four settings, three findings, in the order of the settings: the sound ZORVAND template adds
  // none, and the fault in TIME.ANS does not keep the ZORVSTAT line from being reported.
  auto state = LookState({{"ZORVAND", "C:\\LOOK\\DOORS.ANS"},
                          {"ZORVWEEK", "C:\\LOOK\\WEEK.ANS"},
                          {"ZORVTIME", "C:\\LOOK\\TIME.ANS"},
                          {"ZORVSTAT", "C:\\LOOK\\STAT.ANS"}});
  EXPECT_EQ(CheckTemplates(state->Settings, os),
            (std::vector<std::string>{
                "TEMPLATE ZORVWEEK C:\\LOOK\\WEEK.ANS: ZORVWEEK is a bulletin of the history, "
                "which only HISTORY YES writes, so the template is not used: add HISTORY YES, or "
                "remove the line",
                "Error in template C:\\LOOK\\TIME.ANS line 2: @USED@ is no figure of this "
                "bulletin's list: every run refuses with it; correct the template, or remove the "
                "line",
                "TEMPLATE ZORVSTAT C:\\LOOK\\STAT.ANS: ZORVSTAT is no bulletin, so the line is "
                "passed over: write ZORVAND, ZORVIST, ZORVWEEK, ZORVMNTH or ZORVTIME",
            }));
  EXPECT_EQ(os.Operations(), 0) << "nothing written";
  state->Settings.HistoryOn = true;
  // Removes ZORVSTAT, then ZORVTIME. The ZORVWEEK line stays and, with the history on, is no
  // longer a finding.
  state->Settings.Templates.pop_back();
  state->Settings.Templates.pop_back();
  EXPECT_TRUE(CheckTemplates(state->Settings, os).empty());
}

}  // namespace
}  // namespace zorvand::templates
