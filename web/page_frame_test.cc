// The sysop's header and footer: read only when the page is written, taken
// as they stand onto the page, and a part that cannot be read refused with
// its path before anything is written.
#include "web/page_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"
#include "tests/screen_fixture.h"
#include "web/web_page.h"

namespace zorvand::web {
namespace {

// Markup, bytes that are no UTF-8 and no line end at the end: as it stands.
const std::string HEADER = "<header><h1>Harbour Lights</h1><p>caf\xC3\xA9 \xFF</p></header>";
const std::string FOOTER = "<footer><a href=\"/\">Home</a></footer>\n";

TEST(PageFrameTest, TheSysopsHtmlStandsAroundTheScreens) {
  platform::FakePlatform os;
  os.AddFile("C:\\WWW\\HEAD.HTM", HEADER);
  os.AddFile("/srv/www/Foot.html", FOOTER);
  auto state = testing::ScreenState();
  state->Settings.HtmlPath = "C:\\WWW";
  state->Settings.HtmlHeader = "C:\\WWW\\HEAD.HTM";
  state->Settings.HtmlFooter = "/srv/www/Foot.html";
  PageFrame frame;
  ASSERT_TRUE(ReadPageFrame(state->Settings, os, frame));
  EXPECT_EQ(frame.Header, HEADER);
  EXPECT_EQ(frame.Footer, FOOTER);
  EXPECT_EQ(os.Operations(), 0) << "nothing written";

  ASSERT_TRUE(
      WriteWebPage(*state, testing::ReportOf(*state), os, screens::ScreenComposer(), frame));
  std::string page = os.Content("C:\\WWW\\ZORVAND.HTM").value_or("");
  EXPECT_NE(page.find("</head>\n<body>\n" + HEADER + "<main>\n"), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("</main>\n" + FOOTER + "</body>\n</html>\n")) << page;
  // Without a frame, the page is the page it was.
  std::string plain = ComposeWebPage(testing::ReportOf(*state), {});
  EXPECT_NE(plain.find("</head>\n<body>\n<main>\n"), std::string::npos);
  EXPECT_TRUE(plain.ends_with("</main>\n</body>\n</html>\n"));
}

TEST(PageFrameTest, APartThatCannotBeUsedRefusesWithItsPath) {
  static const struct {
    const char* header;
    const char* footer;
    std::string refusal;
  } cases[] = {
      {"C:\\WWW\\NONE.HTM", "",
       "Error in HTML header C:\\WWW\\NONE.HTM: it cannot be read: I/O error 2 (file not found)"},
      {"C:\\WWW\\HEAD.HTM", "C:\\WWW\\BIG.HTM",
       "Error in HTML footer C:\\WWW\\BIG.HTM: it is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    os.AddFile("C:\\WWW\\HEAD.HTM", HEADER);
    os.AddFile("C:\\WWW\\BIG.HTM", std::string(MAX_FRAME_BYTES + 1, 'x'));
    core::RunSettings settings;
    settings.HtmlPath = "C:\\WWW";
    settings.HtmlHeader = c.header;
    settings.HtmlFooter = c.footer;
    PageFrame frame;
    core::Outcome read = ReadPageFrame(settings, os, frame);
    ASSERT_FALSE(read) << c.header;
    EXPECT_EQ(read.Refused().Words, c.refusal) << c.header << " " << c.footer;
  }
}

TEST(PageFrameTest, WithoutThePageNothingIsRead) {
  platform::FakePlatform os;
  core::RunSettings settings;
  settings.HtmlHeader = "C:\\WWW\\NONE.HTM";
  PageFrame frame;
  EXPECT_TRUE(ReadPageFrame(settings, os, frame));
  EXPECT_TRUE(os.Opened.empty());
}

}  // namespace
}  // namespace zorvand::web
