// The web page of the sample BBS, written by the built binary with HTMLPATH
// set: where it goes and what the console says, the refusal of a missing
// directory, the page read by an HTML parser with a caller whose name is
// markup, and the page rendered by headless Chromium and looked at.
//
// The parser and the browser checks are in web_page_check.py (Python 3);
// the browser test is skipped where no Chromium can be found.
// ZORVAND_WRITE_GOLDENS=1 makes the browser test copy its desktop picture
// to docs/web-page.png, the picture of the README.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

namespace fs = std::filesystem;

// Every run here, /I included, gets this fixed clock. The golden screens carry dates, so they
// match byte for byte only while the clock stays the same.
const std::string RUN_TIME = "2026-12-20 08:00:00";
// The bulletins that a run without HISTORY YES writes. The tests use them to show that the web
// page leaves them unchanged, and that they are there even when the page cannot be written.
const char* const SCREEN_FILES[] = {"ZORVAND.ANS", "ZORVAND.ASC", "ZORVIST.ANS", "ZORVIST.ASC"};

// The first program of these names on PATH, or nothing.
std::string FindProgram(std::initializer_list<const char*> names) {
  // getenv returns null when PATH is unset, and a string must not be built from null, hence the
  // fallback directories.
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  // Names are the outer loop, so an earlier name wins wherever it lies: chromium in the last
  // directory is taken before chromium-browser in the first.
  for (const char* name : names) {
    std::size_t start = 0;
    // With "/usr/bin:/bin", 13 characters long, the first colon is at 8 and start becomes 9. The
    // second search finds no colon, end becomes 13, and start becomes 14, which ends the loop. The
    // comparison includes equality so that an empty last entry is tried too; it yields the bare
    // name, looked up in the current directory.
    while (start <= directories.size()) {
      std::size_t end = directories.find(':', start);
      if (end == std::string::npos) end = directories.size();
      fs::path candidate = fs::path(directories.substr(start, end - start)) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
      start = end + 1;
    }
  }
  return "";
}

// Status stays -1 unless the script ran and exited by itself, so a pipe that could not be opened
// or a script killed by a signal fails a check for 0.
struct Checked {
  int Status = -1;
  std::string Output;
};

// web_page_check.py with these arguments, each quoted for the shell.
Checked RunPageCheck(std::initializer_list<std::string> arguments) {
  std::string command = "python3 '" ZORVAND_SOURCE_DIR "/tests/web_page_check.py'";
  for (const std::string& argument : arguments) {
    std::string quoted;
    // Nothing can be escaped inside single quotes, so a quote in the argument closes the quoting,
    // adds an escaped quote and opens it again: O'brien becomes 'O'\''brien'. All other
    // characters, such as the angle brackets of a script tag, reach the script as they are.
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " '" + quoted + "'";
  }
  // The pipe carries standard output only. Joining standard error to it puts a Python traceback
  // into the failure message of the test.
  command += " 2>&1";
  Checked checked;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return checked;
  char buffer[4096];
  // Reading goes on until fread returns 0, so the script has finished its output before pclose
  // waits for it.
  while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe))
    checked.Output.append(buffer, got);
  // pclose returns a wait status, not the exit code, which has to be taken out of it.
  int status = pclose(pipe);
  checked.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return checked;
}

// Each test starts from a sample BBS that is already initialised, since a normal run is refused
// without its statistics files. An ASSERT that fails in SetUp keeps the test body from running.
// Tests then add their options, run once and look at the result.
class WebPageRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, RUN_TIME).Status, 0);
  }

  // Options are appended, so they stand in the file in the order of the calls. The line is added
  // straight after the last byte, which relies on the file ending with a line end.
  void AddOption(const std::string& line) {
    bbs.Write("ZORVAND/ZORVAND.CFG", bbs.Read("ZORVAND/ZORVAND.CFG") + line + "\r\n");
  }

  ScratchBbs bbs;
};

TEST_F(WebPageRunTest, HtmlPathAddsThePageAndChangesNothingElse) {
  // The run does not create the directory of HTMLPATH, so the test has to.
  fs::create_directories(bbs.Drive() / "WWW");
  AddOption("HTMLPATH C:\\WWW");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  EXPECT_EQ(result.Err, "");
  // The page comes after the last bulletin and before the closing message.
  EXPECT_TRUE(
      result.Out.ends_with(StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)") +
                           StatusLine("Creating Zorvand Web Page:(C:\\WWW\\ZORVAND.HTM)") +
                           StatusLine("Zorvand Completed Successfully!")))
      << result.Out;
  for (const char* name : SCREEN_FILES) {
    std::ifstream golden(Fixture(std::string("screens/") + name), std::ios::binary);
    EXPECT_EQ(bbs.Read(std::string("RA/TXT/") + name),
              std::string(std::istreambuf_iterator<char>(golden), {}))
        << name << " is as without HTMLPATH";
  }
  std::string page = bbs.Read("WWW/ZORVAND.HTM");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 100);
  EXPECT_NE(page.find("Harbour Lights BBS"), std::string::npos);
  // The page is first written as ZORVAND.HT$, and a name ending in a dollar sign after the run
  // would be such a file left over.
  for (const auto& [path, bytes] : bbs.Files()) {
    EXPECT_NE(path.back(), '$') << path << " left behind";
  }
}

TEST_F(WebPageRunTest, AHostPathKeepsItsLetterCase) {
  // The mixed case and the space are both deliberate: the path has to be taken to the end of the
  // line and without a change of case.
  fs::path site = bbs.Drive() / "srv" / "Web Site";
  fs::create_directories(site);
  AddOption("HTMLPATH " + site.string());
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  std::string page = (site / "ZORVAND.HTM").string();
  EXPECT_NE(result.Out.find(StatusLine("Creating Zorvand Web Page:(" + page + ")")),
            std::string::npos)
      << result.Out;
  EXPECT_TRUE(fs::exists(page));
}

TEST_F(WebPageRunTest, AMissingDirectoryRefusesAfterTheBulletins) {
  AddOption("HTMLPATH C:\\NOWHERE");
  // Kept to show later that the run had already updated the statistics when it failed on the page.
  std::string doorStats = bbs.Read("ZORVAND/ZORVAND.DAT");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(result.Status, 1);
  // The message names the page by its BBS path, and the working file that could not be created by
  // both its BBS path and its host path.
  EXPECT_EQ(result.Err,
            "ZORVAND: cannot write the web page C:\\NOWHERE\\ZORVAND.HTM: creating "
            "C:\\NOWHERE\\ZORVAND.HT$ at " +
                bbs.HostPath("NOWHERE/ZORVAND.HT$") + ": No such file or directory\n");
  EXPECT_TRUE(
      result.Out.ends_with(StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)") +
                           StatusLine("Creating Zorvand Web Page:(C:\\NOWHERE\\ZORVAND.HTM)") +
                           StatusLine("Error Writing/Creating C:\\NOWHERE\\ZORVAND.HTM")))
      << result.Out;
  EXPECT_NE(bbs.Read("ZORVAND/ZORVAND.DAT"), doorStats) << "the statistics are written first";
  for (const char* name : SCREEN_FILES) {
    EXPECT_TRUE(bbs.Exists(std::string("RA/TXT/") + name)) << name;
  }
  EXPECT_FALSE(bbs.Exists("NOWHERE"));
}

// A caller who chose markup for a name comes on line on the morning of the
// run and plays a door.
TEST_F(WebPageRunTest, ThePageIsWellFormedWithNamesAsText) {
  // The call runs from 07:10:02 to 07:40:15, so it is over before the run's clock of 08:00.
  bbs.Write("RA/RA.LOG",
            bbs.Read("RA/RA.LOG") +
                "> 20 Dec 07:10:02 RA   <script>alert(1)</script> on-line at 33600 baud\r\n"
                ": 20 Dec 07:10:09 RA   Calling from Shelbyville\r\n"
                "> 20 Dec 07:12:40 RA   Exec door LORD (node 1)\r\n"
                "> 20 Dec 07:40:15 RA   User off-line\r\n");
  fs::create_directories(bbs.Drive() / "WWW");
  AddOption("HTMLPATH C:\\WWW");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  // A missing Python fails the test, while a missing Chromium only skips the browser checks.
  ASSERT_FALSE(FindProgram({"python3"}).empty()) << "the parser test needs Python 3";
  Checked checked = RunPageCheck({"parse", (bbs.Drive() / "WWW" / "ZORVAND.HTM").string(),
                                  "Harbour Lights BBS", "<script>alert(1)</script>"});
  EXPECT_EQ(checked.Status, 0) << checked.Output;
  // This looks at the raw bytes: the name may stand in the page only with its markup escaped. It
  // also means that the page can have no plain script tag of its own.
  EXPECT_EQ(bbs.Read("WWW/ZORVAND.HTM").find("<script>"), std::string::npos);
}

TEST_F(WebPageRunTest, WithTheHistoryTheHistoryBulletinsFollow) {
  fs::create_directories(bbs.Drive() / "WWW");
  AddOption("HTMLPATH C:\\WWW");
  AddOption("HISTORY YES");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  EXPECT_TRUE(
      result.Out.ends_with(StatusLine("Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVTIME.ASC)") +
                           StatusLine("Creating Zorvand Web Page:(C:\\WWW\\ZORVAND.HTM)") +
                           StatusLine("Zorvand Completed Successfully!")))
      << result.Out;
  std::string page = bbs.Read("WWW/ZORVAND.HTM");
  // Each search starts where the last one matched, so the loop checks the order of the bulletins
  // as well as their presence. When one is missing, the position stays, and those after it are
  // still checked.
  std::size_t at = 0;
  for (const char* id : {"doors", "users", "week", "month", "time"}) {
    std::size_t found = page.find("<pre class=\"screen\" id=\"" + std::string(id) + "\"", at);
    EXPECT_NE(found, std::string::npos) << id << " in its place";
    at = found == std::string::npos ? at : found;
  }
  EXPECT_NE(page.find("Gus Petrakis"), std::string::npos);
  ASSERT_FALSE(FindProgram({"python3"}).empty()) << "the parser test needs Python 3";
  Checked checked = RunPageCheck({"parse", (bbs.Drive() / "WWW" / "ZORVAND.HTM").string(),
                                  "Harbour Lights BBS", "Gus Petrakis"});
  EXPECT_EQ(checked.Status, 0) << checked.Output;
}

// The sysop's header and footer, as they stand, around the bulletins; the
// page well-formed with the elements they bring, and in the browser the
// bulletins as without them.
TEST_F(WebPageRunTest, TheSysopsHeaderAndFooterStandAroundTheBulletins) {
  const std::string header =
      "<header><h1>Harbour Lights BBS</h1><nav><a href=\"/\">Home</a> "
      "<a href=\"telnet://bbs.example\">Telnet</a></nav></header>\n";
  // The two bytes C3 A9 are an accented e in UTF-8, and the middle dot is written as an entity.
  // Both must come through untouched, neither encoded again nor escaped.
  const std::string footer = "<footer><p>Caf\xC3\xA9 de la Gare &middot; since 1991</p></footer>\n";
  fs::create_directories(bbs.Drive() / "WWW");
  bbs.Write("WWW/HEAD.HTM", header);
  // The header is named by a BBS path and the footer by a host path in mixed case, so both ways of
  // writing a path are covered.
  fs::path footerPath = bbs.Drive() / "srv" / "Foot.html";
  fs::create_directories(footerPath.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the footer is on disk
  // before the run reads it.
  std::ofstream(footerPath, std::ios::binary) << footer;
  AddOption("HTMLPATH C:\\WWW");
  AddOption("HTMLHEADER C:\\WWW\\HEAD.HTM");
  AddOption("HTMLFOOTER " + footerPath.string());
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  std::string page = bbs.Read("WWW/ZORVAND.HTM");
  // The match is exact on both sides: the header directly follows the body tag and directly
  // precedes the main element.
  EXPECT_NE(page.find("<body>\n" + header + "<main>\n"), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("</main>\n" + footer + "</body>\n</html>\n"));
  for (const char* name : SCREEN_FILES) {
    std::ifstream golden(Fixture(std::string("screens/") + name), std::ios::binary);
    EXPECT_EQ(bbs.Read(std::string("RA/TXT/") + name),
              std::string(std::istreambuf_iterator<char>(golden), {}))
        << name << " is as without the header";
  }
  ASSERT_FALSE(FindProgram({"python3"}).empty()) << "the parser test needs Python 3";
  Checked checked =
      RunPageCheck({"parse", (bbs.Drive() / "WWW" / "ZORVAND.HTM").string(), "Harbour Lights BBS",
                    "Dave O'brien", "header", "h1", "nav", "a", "footer", "p"});
  EXPECT_EQ(checked.Status, 0) << checked.Output;
  std::string chromium = FindProgram({"chromium", "chromium-browser"});
  // Skipping here ends the test, but the checks above have already been made and their failures
  // still count.
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH";
  checked = RunPageCheck(
      {"render", (bbs.Drive() / "WWW" / "ZORVAND.HTM").string(), chromium, bbs.Drive().string()});
  EXPECT_EQ(checked.Status, 0) << checked.Output;
}

// A header that cannot be read refuses the run before any file is written,
// as a template does.
TEST_F(WebPageRunTest, AHeaderThatCannotBeReadRefusesTheRun) {
  fs::create_directories(bbs.Drive() / "WWW");
  AddOption("HTMLPATH C:\\WWW");
  AddOption("HTMLHEADER C:\\WWW\\NONE.HTM");
  // Taken after the options are added, because those change ZORVAND.CFG. Unlike a missing HTMLPATH
  // directory, which stops the run only after the statistics and bulletins are written, this must
  // leave every file as it was.
  const auto before = bbs.Files();
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  EXPECT_EQ(result.Status, 1);
  EXPECT_TRUE(result.Out.ends_with(StatusLine(
      "Error in HTML header C:\\WWW\\NONE.HTM: it cannot be read: I/O error 2 (file not found)")))
      << result.Out;
  EXPECT_EQ(bbs.Files(), before) << "no file written";
}

TEST_F(WebPageRunTest, ChromiumShowsTheFrameAndTheColours) {
  std::string chromium = FindProgram({"chromium", "chromium-browser"});
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH";
  ASSERT_FALSE(FindProgram({"python3"}).empty()) << "the browser test needs Python 3";
  fs::create_directories(bbs.Drive() / "WWW");
  AddOption("HTMLPATH C:\\WWW");
  RunResult result = RunZorvand(bbs, "ZORVAND", {}, RUN_TIME);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  // The last argument is where the script puts its pictures. It lies in the scratch drive, and the
  // desktop picture is copied from there below.
  Checked checked = RunPageCheck(
      {"render", (bbs.Drive() / "WWW" / "ZORVAND.HTM").string(), chromium, bbs.Drive().string()});
  EXPECT_EQ(checked.Status, 0) << checked.Output;
  if (std::getenv("ZORVAND_WRITE_GOLDENS") != nullptr) {
    fs::copy_file(bbs.Drive() / "web-page-desktop.png",
                  fs::path(ZORVAND_SOURCE_DIR) / "docs" / "web-page.png",
                  fs::copy_options::overwrite_existing);
    // Writing the picture counts as a failure, so a run with the variable set cannot pass
    // unnoticed and somebody looks at the new picture.
    ADD_FAILURE() << "wrote docs/web-page.png; look at it";
  }
}

}  // namespace
}  // namespace zorvand::testing
