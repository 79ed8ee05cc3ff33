// The web page on the in-memory platform: where it goes, what it holds, the
// names escaped, and a page that cannot be created or written.
#include "web/web_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "tests/screen_fixture.h"

namespace zorvand::web {
namespace {

// The space after \xFE ends the escape: a hex escape takes in as many hex digits as follow, and
// the C of "Creating" is one. The expected line ends in a plain \n, as the fake terminal records
// it.
std::string Creating(const std::string& path) {
  return " \xFE Creating Zorvand Web Page:(" + path + ")\n";
}

// Two doors and two callers after ranking, counted since 1 March.
std::unique_ptr<core::RunState> PageState(const char* htmlPath) {
  auto state = testing::ScreenState();
  state->Settings.HtmlPath = htmlPath;
  state->Doors[1] = {"TW2002", "TRADE WARS 2002", 40, "910301"};
  state->Doors[2] = {"LORD", "LEGEND OF THE RED DRAGON", 25, "910301"};
  // This entry has a count of 0 and is not one of the two callers; those are the entries at 2 and
  // 3, the higher count first.
  state->Users[1] = {"DUMMY", 0, "910301"};
  state->Users[2] = {"DAVE O'BRIEN", 30, "910301"};
  state->Users[3] = {"FIONA MCKAY", 12, "910302"};
  return state;
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  // The search resumes one character after the last match, so overlapping matches count too: "aa"
  // is found three times in "aaaa".
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

TEST(WebPageTest, ThePathInTheDirectory) {
  static const struct {
    const char* htmlPath;
    const char* page;
  } cases[] = {
      {"C:\\WEB", "C:\\WEB\\ZORVAND.HTM"},
      {"C:\\WEB\\", "C:\\WEB\\ZORVAND.HTM"},
      {"/srv/www/Harbour", "/srv/www/Harbour/ZORVAND.HTM"},
      {"/srv/www/", "/srv/www/ZORVAND.HTM"},
      {"web", "web\\ZORVAND.HTM"},
  };
  for (const auto& c : cases) {
    core::RunSettings settings;
    settings.HtmlPath = c.htmlPath;
    EXPECT_EQ(WebPagePath(settings), c.page) << c.htmlPath;
  }
}

TEST(WebPageTest, WithoutHtmlPathNothingIsWritten) {
  platform::FakePlatform os;
  auto state = PageState("");
  // Nothing to write counts as success, not as a refusal. The two checks below show that neither
  // the status line nor a file operation came before the test for an empty HtmlPath.
  EXPECT_TRUE(WriteWebPage(*state, testing::ReportOf(*state), os));
  EXPECT_EQ(os.Terminal.Output, "");
  EXPECT_EQ(os.Operations(), 0);
}

TEST(WebPageTest, TheScreensOfTheRunOnOnePage) {
  platform::FakePlatform os;
  auto state = PageState("C:\\WEB");
  ASSERT_TRUE(WriteWebPage(*state, testing::ReportOf(*state), os));
  EXPECT_EQ(os.Terminal.Output, Creating("C:\\WEB\\ZORVAND.HTM"));
  // The list must match exactly, so a temporary file that was copied instead of renamed, or left
  // beside the page, fails here.
  EXPECT_EQ(os.FileNames(), std::vector<std::string>{"C:\\WEB\\ZORVAND.HTM"})
      << "no temporary file left";
  // A missing file reads as an empty page, so the checks below fail one by one instead of reading
  // an empty optional.
  std::string page = os.Content("C:\\WEB\\ZORVAND.HTM").value_or("");
  EXPECT_TRUE(
      page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"));
  EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
  EXPECT_NE(page.find("<title>Door statistics of Harbour BB</title>"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</pre>\n</main>\n</body>\n</html>\n"));

  std::size_t doors = page.find("<pre class=\"screen\" id=\"doors\"");
  std::size_t users = page.find("<pre class=\"screen\" id=\"users\"");
  // npos is the largest size_t, so a missing users screen would pass the order check below; these
  // asserts stop the test first.
  ASSERT_NE(doors, std::string::npos);
  ASSERT_NE(users, std::string::npos);
  EXPECT_LT(doors, users) << "in the order of the bulletins";
  EXPECT_LT(doors, page.find("Trade Wars 2002"));
  // The name is stored in capitals and shown with a capital only at the start of a word. The
  // apostrophe starts no new word, so O'BRIEN becomes O'brien.
  EXPECT_LT(users, page.find("Dave O'brien"));
  EXPECT_EQ(Count(page, "<pre"), 2u);
  // The first row of each screen blinks from its name to its average: a colour
  // code does not end the blink, so name, count and average each keep it.
  EXPECT_EQ(Count(page, " blink\">"), 6u);
  EXPECT_EQ(page.find("Press ENTER"), std::string::npos) << "nothing on a page waits for a key";
  EXPECT_EQ(page.find('\r'), std::string::npos);
  for (std::string_view outside : {"<script", "<link", "<img", "url(", "@import", "src="}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside << ": the page is self-contained";
  }
}

TEST(WebPageTest, NamesFromOutsideAreText) {
  platform::FakePlatform os;
  auto state = PageState("C:\\WEB");
  state->Bbs.BbsSystemName = "<b>Harbour</b> & \"Co\"";
  state->Bbs.BbsSysopName = "Ann <i>Walker</i>";
  state->Doors[1].Name = "<IMG SRC=X ONERROR=ALERT(1)>";
  state->Users[2].Name = "<SCRIPT>ALERT(1)</SCRIPT>";
  ASSERT_TRUE(WriteWebPage(*state, testing::ReportOf(*state), os));
  std::string page = os.Content("C:\\WEB\\ZORVAND.HTM").value_or("");
  // An ampersand must be escaped before, or together with, the other characters: done after them,
  // it would turn &lt; into &amp;lt; and this title would not be found.
  EXPECT_NE(page.find("<title>Door statistics of &lt;b&gt;Harbour&lt;/b&gt; &amp; &quot;Co&quot;"
                      "</title>"),
            std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // Door and caller names are recased as well as escaped. A word's first character here may be
  // "<", which leaves "img" in small letters, while "Src" and "Onerror" follow a space and get
  // their capital.
  EXPECT_NE(page.find("&lt;img Src=x Onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(page.find("Ann &lt;i&gt;Walker&lt;/i&gt;"), std::string::npos);
  // Small letters are enough, since recasing leaves the letter after "<" small. The page's own
  // markup may not use these tags either, or this test fails.
  for (std::string_view markup : {"<script", "<img", "<b>", "<i>"}) {
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  }
}

TEST(WebPageTest, APageThatCannotBeCreatedRefuses) {
  platform::FakePlatform os;
  os.AddFile("C:\\WEB\\ZORVAND.HTM", "yesterday's page", /*readOnly=*/true);
  auto state = PageState("C:\\WEB");
  core::Outcome written = WriteWebPage(*state, testing::ReportOf(*state), os);
  ASSERT_FALSE(written);
  // The status line comes out before the page is created, so it stands even when the write is
  // refused.
  EXPECT_EQ(os.Terminal.Output, Creating("C:\\WEB\\ZORVAND.HTM"));
  EXPECT_EQ(written.Refused().Words, "Error Writing/Creating C:\\WEB\\ZORVAND.HTM");
  EXPECT_EQ(written.Refused().Why,
            "cannot write the web page C:\\WEB\\ZORVAND.HTM: the file is read-only");
  EXPECT_EQ(os.Content("C:\\WEB\\ZORVAND.HTM"), "yesterday's page");
}

TEST(WebPageTest, AFailingWriteCloseOrRenameLeavesTheOldPage) {
  // Operation 1 creates the temporary file, 2 writes it, 3 closes it and 4 renames it. The numbers
  // hold only while the page goes out in a single write; a second one would shift the close and
  // the rename.
  for (int failing : {2, 3, 4}) {  // after the create of the temporary file
    platform::FakePlatform os;
    os.AddFile("C:\\WEB\\ZORVAND.HTM", "yesterday's page");
    auto state = PageState("C:\\WEB");
    os.FailOperation(failing);
    EXPECT_THROW((void)WriteWebPage(*state, testing::ReportOf(*state), os), platform::IoError)
        << failing;
    EXPECT_EQ(os.Content("C:\\WEB\\ZORVAND.HTM"), "yesterday's page") << failing;
    // The temporary file has to be gone after each failure, even when it was complete and only the
    // rename failed.
    EXPECT_EQ(os.FileNames(), std::vector<std::string>{"C:\\WEB\\ZORVAND.HTM"}) << failing;
  }
}

}  // namespace
}  // namespace zorvand::web
