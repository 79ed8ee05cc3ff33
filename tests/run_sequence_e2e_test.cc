// The exit paths of the run up to its open checks: each refusal writes its
// StatusLine, ends with status 1 and touches no file.
#include <gtest/gtest.h>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

class RunSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { bbs.CopyTree(SampleBbs()); }

  // Runs in C:\ZORVAND and checks that no file changed.
  RunResult RunUntouched(const std::vector<std::string>& arguments) {
    auto before = bbs.Files();
    RunResult result = RunZorvand(bbs, "ZORVAND", arguments);
    EXPECT_EQ(bbs.Files(), before) << "a file was touched";
    return result;
  }

  ScratchBbs bbs;
};

TEST_F(RunSequenceTest, MissingOptionFile) {
  bbs.Remove("ZORVAND/ZORVAND.CFG");
  RunResult result = RunUntouched({});
  EXPECT_EQ(result.Out, Console({"Processing ZORVAND.CFG", "ZORVAND.CFG Not Found!"}));
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Status, 1);
}

TEST_F(RunSequenceTest, OptionFileWithoutDoors) {
  for (const char* options : {"SYSTEMPATH C:\\RA\r\n", "DOORNAME ONLY A NAME\r\n", ""}) {
    bbs.Write("ZORVAND/ZORVAND.CFG", options);
    bbs.Remove("RA/CONFIG.RA");  // never looked for
    RunResult result = RunUntouched({"/I"});
    EXPECT_EQ(result.Out, Console({"Processing ZORVAND.CFG", "No Doors in configuration file"}))
        << options;
    EXPECT_EQ(result.Status, 1) << options;
  }
}

TEST_F(RunSequenceTest, MissingBbsConfiguration) {
  bbs.Remove("RA/CONFIG.RA");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"/I"}, {"/i", "EXTRA"}}) {
    RunResult result = RunUntouched(arguments);
    EXPECT_EQ(result.Out,
              Console({"Processing ZORVAND.CFG", "Unable to find:(C:\\RA\\CONFIG.RA)"}));
    EXPECT_EQ(result.Status, 1);
  }
}

TEST_F(RunSequenceTest, ShortBbsConfigurationIsAnIoError) {
  bbs.Write("RA/CONFIG.RA", std::string(2161, '\0'));
  RunResult result = RunUntouched({});
  EXPECT_EQ(result.Out, Console({"Processing ZORVAND.CFG"}));
  EXPECT_EQ(result.Err,
            "ZORVAND: I/O error 100 (read past end of file) reading C:\\RA\\CONFIG.RA\n");
  EXPECT_EQ(result.Status, 100);
}

TEST_F(RunSequenceTest, OpenChecksStopAtTheFirstMissingFile) {
  static const struct {
    const char* name;
    std::vector<std::string> present;
    std::vector<std::string> arguments;
    const char* refusal;
  } cases[] = {
      {"both statistics files missing", {}, {}, "Error Opening ZORVAND.DAT. Run ZORVAND /I"},
      {"user file missing", {"ZORVAND.DAT"}, {}, "Error Opening ZORVIST.DAT. Run ZORVAND /I"},
      {"log named on the command line missing",
       {"ZORVAND.DAT", "ZORVIST.DAT"},
       {"C:\\LOGS\\SYSTEM.LOG"},
       "Error Opening C:\\LOGS\\SYSTEM.LOG"},
      {"log path kept as typed, not upper-cased",
       {"ZORVAND.DAT", "ZORVIST.DAT"},
       {"c:\\ra\\missing.log"},
       "Error Opening c:\\ra\\missing.log"},
      {"-I is not the switch", {"ZORVAND.DAT", "ZORVIST.DAT"}, {"-I"}, "Error Opening -I"},
      {"/I2 is not the switch", {"ZORVAND.DAT", "ZORVIST.DAT"}, {"/I2"}, "Error Opening /I2"},
  };
  for (const auto& c : cases) {
    for (const std::string& file : c.present) bbs.Write("ZORVAND/" + file, "x");
    RunResult result = RunUntouched(c.arguments);
    EXPECT_EQ(result.Out, Console({"Processing ZORVAND.CFG", "Processing 6 Doors", c.refusal}))
        << c.name;
    EXPECT_EQ(result.Status, 1) << c.name;
    for (const std::string& file : c.present) bbs.Remove("ZORVAND/" + file);
  }
}

TEST_F(RunSequenceTest, ALongLogPathIsNotCut) {
  bbs.Write("ZORVAND/ZORVAND.DAT", "x");
  bbs.Write("ZORVAND/ZORVIST.DAT", "x");
  std::string path = "C:\\RA\\LOGS\\ARCHIVE\\1991\\DECEMBER\\NODE1\\SYSTEM.LOG";  // 47 characters
  RunResult result = RunUntouched({path});
  EXPECT_EQ(result.Out,
            Console({"Processing ZORVAND.CFG", "Processing 6 Doors", "Error Opening " + path}));
}

// Beyond the 255 characters of a text of the records, a path is still kept
// whole: a log at a path of 306 characters is read, one that is not there
// is named in full.
TEST_F(RunSequenceTest, APathOfMoreThan255CharactersIsNotCut) {
  KeepOneNode(bbs);  // the run over the long path reads that one log alone
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  auto initialised = bbs.Files();
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}).Status, 0);
  auto expected = bbs.Files();

  std::string directory = "RA";
  std::string path = "C:\\RA";
  for (int level = 0; level < 6; ++level) {
    std::string name = "ARCHIVE-OF-THE-SYSTEM-LOG-LEVEL-" + std::to_string(level) + "-" +
                       std::string(14, 'X');  // 48 characters
    directory += "/" + name;
    path += "\\" + name;
  }
  path += "\\RA.LOG";
  ASSERT_EQ(path.size(), 306u);
  std::string log = bbs.Read("RA/RA.LOG");

  bbs.Restore(initialised);
  RunResult missing = RunZorvand(bbs, "ZORVAND", {path.substr(0, path.size() - 6) + "NO.LOG"});
  EXPECT_EQ(missing.Out,
            Console({"Processing ZORVAND.CFG", "Processing 6 Doors",
                     "Error Opening " + path.substr(0, path.size() - 6) + "NO.LOG"}));
  EXPECT_EQ(missing.Status, 1);

  bbs.Write(directory + "/RA.LOG", log);
  bbs.Remove("RA/RA.LOG");
  RunResult result = RunZorvand(bbs, "ZORVAND", {path});
  EXPECT_EQ(result.Status, 0) << result.Err;
  auto files = bbs.Files();
  files.erase(directory + "/RA.LOG");
  expected.erase("RA/RA.LOG");
  EXPECT_TRUE(files == expected) << "the run over the long path counted otherwise";
}

}  // namespace
}  // namespace zorvand::testing
