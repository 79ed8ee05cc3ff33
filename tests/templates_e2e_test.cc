// The sysop's look on the sample BBS, written by the built binary: the
// classic templates of examples/templates/ give every golden screen byte for
// byte, the look of its own gives its golden screen (the README's picture),
// a template that cannot be used refuses the run before any file is
// written, and DATEFORMAT dates the bulletins and the web page.
//
// ZORVAND_WRITE_GOLDENS=1 makes the test of the look of its own write its
// screens into tests/fixtures/screens/look/ again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e_support.h"
#include "tests/screen_checks.h"

namespace zorvand::testing {
namespace {

namespace fs = std::filesystem;

const std::string RUN_TIME = "2026-12-20 08:00:00";
const char* const ALL_SCREENS[] = {"ZORVAND", "ZORVIST", "ZORVWEEK", "ZORVMNTH", "ZORVTIME"};

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Example(const std::string& name) {
  return std::string(ZORVAND_SOURCE_DIR) + "/examples/templates/" + name;
}

class TemplatesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, RUN_TIME).Status, 0);
  }

  void AddOption(const std::string& line) {
    bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + line + "\r\n");
  }

  ScratchBbs bbs;
};

TEST_F(TemplatesRunTest, TheClassicTemplatesGiveEveryGoldenScreen) {
  AddOption("HISTORY YES");
  AddOption("TEMPLATE ZORVAND " + Example("DOORS.ANS"));
  AddOption("template zorvist " + Example("USERS.ANS"));
  AddOption("TEMPLATE ZORVWEEK " + Example("WEEK.ANS"));
  AddOption("TEMPLATE ZORVMNTH " + Example("MONTH.ANS"));
  AddOption("TEMPLATE ZORVTIME " + Example("TIME.ANS"));
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  EXPECT_EQ(result.Err, "");
  for (const char* name : ALL_SCREENS) {
    for (const char* extension : {".ANS", ".ASC"}) {
      std::string file = std::string(name) + extension;
      std::string golden = ReadHostFile(Fixture("screens/" + file));
      ASSERT_FALSE(golden.empty()) << file;
      EXPECT_EQ(bbs.Read("RA/TXT/" + file), golden) << file;
    }
  }
}

// NEON.ANS: a frame of its own, the names cut to their column, the first
// row blinking in cyan, runs of spaces as cursor-forward codes, the dates
// as DATEFORMAT DD/MM/YY gives them.
TEST_F(TemplatesRunTest, ALookOfItsOwn) {
  AddOption("TEMPLATE ZORVAND " + Example("NEON.ANS"));
  AddOption("DATEFORMAT DD/MM/YY");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  const std::string ansi = bbs.Read("RA/TXT/ZORVAND.ANS");
  const std::string plain = bbs.Read("RA/TXT/ZORVAND.ASC");
  if (std::getenv("ZORVAND_WRITE_GOLDENS") != nullptr) {
    fs::create_directories(Fixture("screens/look"));
    std::ofstream(Fixture("screens/look/ZORVAND.ANS"), std::ios::binary) << ansi;
    std::ofstream(Fixture("screens/look/ZORVAND.ASC"), std::ios::binary) << plain;
    ADD_FAILURE() << "wrote the screens into " << Fixture("screens/look") << "; look at them";
  }
  EXPECT_EQ(ansi, ReadHostFile(Fixture("screens/look/ZORVAND.ANS")));
  EXPECT_EQ(plain, ReadHostFile(Fixture("screens/look/ZORVAND.ASC")));
  EXPECT_NE(ansi.find("\x1B[21C"), std::string::npos) << "the cursor-forward codes stand";
  EXPECT_NE(plain.find("from 20/12/26 to 20/12/26"), std::string::npos) << plain;
  for (const std::string& line : VisibleLines(plain)) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  // The users bulletin has no template: the classic one, in the date form.
  const std::string users = bbs.Read("RA/TXT/ZORVIST.ANS");
  EXPECT_NE(users.find("Top Door User for Harbour Lights BBS"), std::string::npos);
  EXPECT_NE(users.find("Last Updated 20/12/26 at 08:00"), std::string::npos);
}

TEST_F(TemplatesRunTest, ATemplateThatCannotBeUsedRefusesBeforeAnyFileIsWritten) {
  bbs.Write("ZORVAND/BAD.ANS", "\x1B[1;34mtop\r\n@ROWS@\r\n@RANK@ @NAMES@\r\n@END@\r\n");
  AddOption("TEMPLATE ZORVAND C:\\ZORVAND\\BAD.ANS");
  const auto before = bbs.Files();
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(result.Status, 1);
  EXPECT_TRUE(result.Out.ends_with(StatusLine("Processing 6 Doors") +
                                   StatusLine("Error in template C:\\ZORVAND\\BAD.ANS line 3: "
                                              "unknown code @NAMES@")))
      << result.Out;
  EXPECT_EQ(bbs.Files(), before) << "no file written";

  // Missing, the same; a template of the history without HISTORY YES is not
  // read, and does not refuse the run.
  bbs.Write("ZORVAND/ZORVAND.CFG",
            bbs.Read("ZORVAND/ZORVAND.CFG") + "TEMPLATE ZORVAND C:\\ZORVAND\\NONE.ANS\r\n");
  result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(result.Status, 1);
  EXPECT_TRUE(result.Out.ends_with(StatusLine(
      "Error in template C:\\ZORVAND\\NONE.ANS: it cannot be read: I/O error 2 (file not found)")))
      << result.Out;
  bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + "TEMPLATE ZORVAND " +
                                       Example("DOORS.ANS") +
                                       "\r\nTEMPLATE ZORVWEEK C:\\ZORVAND\\NONE.ANS\r\n");
  result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(result.Status, 0) << result.Out;
  EXPECT_FALSE(bbs.Exists("RA/TXT/ZORVWEEK.ANS"));
}

TEST_F(TemplatesRunTest, TheDateFormatOnTheBulletinsAndThePage) {
  fs::create_directories(bbs.Drive() / "WWW");
  AddOption("HTMLPATH C:\\WWW");
  AddOption("DATEFORMAT YYYY-MM-DD");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  const std::string stamp = "ZorVand! V2.02: Last Updated 2026-12-20 at 08:00";
  for (const char* file : {"RA/TXT/ZORVAND.ANS", "RA/TXT/ZORVIST.ASC", "WWW/ZORVAND.HTM"}) {
    EXPECT_NE(bbs.Read(file).find(stamp), std::string::npos) << file;
  }
  std::vector<std::string> lines = VisibleLines(bbs.Read("RA/TXT/ZORVAND.ASC"));
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[3].size(), 70u) << lines[3];
}

}  // namespace
}  // namespace zorvand::testing
