// The exit paths of the run up to its open checks: each refusal writes its
// StatusLine, ends with status 1 and touches no file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

// The numbers in a text, in order of their value.
std::set<int> NumbersIn(const std::string& text) {
  std::set<int> numbers;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t digit = text.find_first_of("0123456789", at);
    if (digit == std::string::npos) break;
    std::size_t end = text.find_first_not_of("0123456789", digit);
    if (end == std::string::npos) end = text.size();
    numbers.insert(std::stoi(text.substr(digit, end - digit)));
    at = end;
  }
  return numbers;
}

// The exit statuses the manual page lists: the ".It N" lines of its EXIT
// STATUS section.
std::set<int> ManualPageStatuses() {
  std::ifstream page(ZORVAND_SOURCE_DIR "/docs/zorvand.1");
  std::set<int> statuses;
  bool inSection = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".Sh ")) inSection = line == ".Sh EXIT STATUS";
    if (inSection && line.starts_with(".It ")) statuses.insert(std::stoi(line.substr(4)));
  }
  return statuses;
}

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
  EXPECT_EQ(result.Err, "ZORVAND: cannot find the option file ZORVAND.CFG at " +
                            bbs.HostPath("ZORVAND/ZORVAND.CFG") +
                            ": No such file or directory (zorvand runs in the directory that "
                            "holds it)\n");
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
            "ZORVAND: I/O error 100 (read past end of file) reading C:\\RA\\CONFIG.RA at " +
                bbs.HostPath("RA/CONFIG.RA") + ": the file ends before its record does\n");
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
      {"a log whose name starts with -, reached as ./-name",
       {"ZORVAND.DAT", "ZORVIST.DAT"},
       {"./-I"},
       "Error Opening ./-I"},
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

// Help and the version are answered at once, before the banner, with no
// file read or written: the option file is not even looked for.
TEST_F(RunSequenceTest, HelpAndVersion) {
  RunResult help = RunUntouched({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Err, "");
  EXPECT_TRUE(help.Out.starts_with("Usage: zorvand ")) << help.Out;
  for (const char* part :
       {"zorvand /I", "zorvand LOG1 [LOG2 ...]", "zorvand /J", "ZORVAND.CFG", "ZORVAND.DAT",
        "ZORVIST.DAT", "ZORVAND_DRIVE_C=", "Exit status", "64", "zorvand(1)"}) {
    EXPECT_NE(help.Out.find(part), std::string::npos) << "the usage does not name " << part;
  }
  for (const char* word : {"-h", "-?", "/?"}) {
    RunResult same = RunUntouched({word, "C:\\RA\\RA.LOG"});
    EXPECT_EQ(same.Out, help.Out) << word;
    EXPECT_EQ(same.Status, 0) << word;
  }
  bbs.Remove("ZORVAND/ZORVAND.CFG");
  EXPECT_EQ(RunUntouched({"/?"}).Out, help.Out) << "the usage needs no option file";

  for (const char* word : {"--version", "-V"}) {
    RunResult version = RunUntouched({word});
    EXPECT_EQ(version.Out, "zorvand 2.02\n") << word;
    EXPECT_EQ(version.Err, "") << word;
    EXPECT_EQ(version.Status, 0) << word;
  }
}

// The usage's paragraph of exit statuses names every status that the
// manual page lists, and no other number.
TEST_F(RunSequenceTest, TheUsageListsEveryExitStatus) {
  std::set<int> listed = ManualPageStatuses();
  ASSERT_GE(listed.size(), 9u) << "the manual page's EXIT STATUS section was not read";
  std::string help = RunUntouched({"--help"}).Out;
  std::size_t start = help.find("Exit status:");
  ASSERT_NE(start, std::string::npos) << help;
  std::string paragraph = help.substr(start, help.find("\n\n", start) - start);
  EXPECT_EQ(NumbersIn(paragraph), listed) << paragraph;
}

// Any other first argument that starts with "-" is refused at once with one
// line on standard error and status 64.
TEST_F(RunSequenceTest, UnknownOptionIsAUsageError) {
  for (const char* word : {"-I", "-v", "--HELP", "--verbose", "-", "-week.log"}) {
    RunResult result = RunUntouched({word});
    EXPECT_EQ(result.Out, "") << word;
    EXPECT_EQ(result.Err, "ZORVAND: unknown option " + std::string(word) +
                              " (zorvand --help lists the forms of the command line)\n")
        << word;
    EXPECT_EQ(result.Status, 64) << word;
  }
}

// A path on a drive without its variable: the refusal on the console as it
// always was, its line on standard error, then one more that says what to
// set.
TEST_F(RunSequenceTest, DriveWithoutItsVariableSaysWhatToSet) {
  auto hint = [](char drive) {
    std::string d(1, drive);
    std::string lower(1, static_cast<char>(drive - 'A' + 'a'));
    return "ZORVAND: drive " + d + ": has no host folder: set ZORVAND_DRIVE_" + d +
           " to the host folder that stands for " + d + ":\\ (as DOSBox's \"mount " + lower +
           " FOLDER\" makes it)\n";
  };
  RunResult noDriveC = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00", {"ZORVAND_DRIVE_C"});
  EXPECT_EQ(noDriveC.Out,
            Console({"Processing ZORVAND.CFG", "Unable to find:(C:\\RA\\CONFIG.RA)"}));
  EXPECT_EQ(noDriveC.Err,
            "ZORVAND: cannot find the BBS configuration C:\\RA\\CONFIG.RA: ZORVAND_DRIVE_C is "
            "not set\n" +
                hint('C'));
  EXPECT_EQ(noDriveC.Status, 1);

  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
  RunResult noDriveE = RunUntouched({"e:\\logs\\ra.log"});
  EXPECT_EQ(noDriveE.Out, Console({"Processing ZORVAND.CFG", "Processing 6 Doors",
                                   "Error Opening e:\\logs\\ra.log"}));
  EXPECT_EQ(
      noDriveE.Err,
      "ZORVAND: cannot find the log e:\\logs\\ra.log: ZORVAND_DRIVE_E is not set\n" + hint('E'));
  EXPECT_EQ(noDriveE.Status, 1);

  // A missing file on a drive that is set up is not the drive's fault.
  RunResult missing = RunUntouched({"C:\\RA\\NO.LOG"});
  EXPECT_EQ(missing.Err, "ZORVAND: cannot find the log C:\\RA\\NO.LOG at " +
                             bbs.HostPath("RA/NO.LOG") + ": No such file or directory\n");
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
  EXPECT_EQ(missing.Out, Console({"Processing ZORVAND.CFG", "Processing 6 Doors",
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
