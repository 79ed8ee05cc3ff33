// The terminal of the web page: which sequences set which colours, what is
// left out, what is escaped, and a whole screen read back as its text.
#include "web/ansi_html.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "screens/bulletin_screens.h"
#include "tests/screen_checks.h"
#include "tests/screen_fixture.h"

namespace zorvand::web {
namespace {

// Every case is one call on its own, which starts from the default attributes at column 0. In the
// case that stops at the last column, the count of eleven nines is held at 80 digit by digit and
// so cannot overflow; 78 characters leave 80 - 78 = 2 columns, so two spaces are shown and the Z
// wraps to the next line.
TEST(AnsiHtmlTest, SequencesAndCharacters) {
  // Some literals are split after a hex escape because the escape takes in every hex digit that
  // follows: "\x0C" and "A" written together would be read as the one escape \x0CA.
  static const struct {
    const char* label;
    std::string ansi;
    std::string html;
  } cases[] = {
      {"default colour, no span", "Rank", "Rank"},
      {"bold blue frame, in UTF-8", "\x1B[1;34m\xC9\xCD\xBB", "<span class=\"c12\">╔═╗</span>"},
      {"reset with an empty attribute", "\x1B[1;31mA\x1B[0;mB", "<span class=\"c9\">A</span>B"},
      {"empty sequence resets", "\x1B[1;31mA\x1B[mB", "<span class=\"c9\">A</span>B"},
      {"reset then bold: bright white", "\x1B[0;1m1", "<span class=\"c15\">1</span>"},
      {"dark cyan", "\x1B[0;36mAnn", "<span class=\"c6\">Ann</span>"},
      {"blink keeps the bold of before", "\x1B[1;32m\x1B[5;32mUsurper",
       "<span class=\"c10 blink\">Usurper</span>"},
      {"a change that looks the same keeps the span", "\x1B[1;31mA\x1B[0;1;31mB",
       "<span class=\"c9\">AB</span>"},
      {"bold, blink and colour off", "\x1B[1;5;33mA\x1B[22;25;39mB",
       "<span class=\"c11 blink\">A</span>B"},
      {"unknown attributes change nothing", "\x1B[1;44;99;?mA", "<span class=\"c15\">A</span>"},
      {"span closed at the line end, reopened after", "\x1B[1;31mA\r\nB",
       "<span class=\"c9\">A</span>\n<span class=\"c9\">B</span>"},
      {"clear codes and the ENTER wait left out",
       "\x1B[2J\x0C"
       "A\x01",
       "A"},
      {"other control characters as spaces",
       "A\x02\x7F"
       "B",
       "A  B"},
      {"an escape without [ is dropped",
       "A\x1B"
       "B",
       "AB"},
      {"a sequence cut short shows nothing", "A\x1B[1;3", "A"},
      {"markup escaped", "<script>&\"", "&lt;script&gt;&amp;&quot;"},
      {"markup escaped inside a span", "\x1B[1;32m<b>", "<span class=\"c10\">&lt;b&gt;</span>"},
      {"cursor forward as spaces, one without a count", "A\x1B[3CB\x1B[CC", "A   B C"},
      {"cursor forward in the colour of its place", "\x1B[1;31mA\x1B[2CB",
       "<span class=\"c9\">A  B</span>"},
      {"cursor forward stops at the last column", std::string(78, 'x') + "\x1B[99999999999CZ",
       std::string(78, 'x') + "  \nZ"},
      {"other cursor codes left out", "A\x1B[2;5HB\x1B[1AC\x1B[sD\x1B[uE", "ABCDE"},
      {"a line of 80 columns runs on into the next", std::string(80, 'x') + "yz\r\nw",
       std::string(80, 'x') + "\nyz\nw"},
      {"a line end after 80 columns adds no empty line", std::string(80, 'x') + "\r\nw",
       std::string(80, 'x') + "\nw"},
  };
  // A case that fails does not end the loop, so one run reports every failing label.
  for (const auto& c : cases) EXPECT_EQ(AnsiScreenAsHtml(c.ansi), c.html) << c.label;
}

// Every tag and the four references taken out again.
std::string TextOf(std::string html) {
  // Tags go before references are decoded. While a "<" of the text is still "&lt;", a raw "<" can
  // only open a tag; decoded first, "<2002>" would be dropped as one.
  std::string text;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      // Leaves i on the ">", which the loop's own increment then passes.
      i = html.find('>', i);
      continue;
    }
    text.push_back(html[i]);
  }
  // "&amp;" comes last: a text "&lt;" stands on the page as "&amp;lt;", and decoding the ampersand
  // first would turn it into "&lt;" and then wrongly into "<".
  for (auto [reference, character] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(reference)) != std::string::npos;) {
      text.replace(at, std::string(reference).size(), character);
    }
  }
  return text;
}

TEST(AnsiHtmlTest, AWholeScreenReadsAsItsPlainTwin) {
  auto state = testing::ScreenState();
  // The door and caller names hold markup characters, so the comparison below covers escaping as
  // well as layout.
  state->Doors[1] = {"TW2002", "TRADE WARS <2002> & CO", 40, "910301"};
  state->Doors[2] = {"LORD", "LEGEND OF THE RED DRAGON", 25, "910301"};
  state->Users[1] = {"DUMMY", 0, "910301"};
  state->Users[2] = {"<SCRIPT>ALERT(1)</SCRIPT>", 30, "910301"};
  for (const screens::AnsiScreen& screen :
       screens::ComposeAnsiScreens(state->Settings, testing::ReportOf(*state))) {
    std::string expected;
    // The expected text is built from the screen's bytes without the HTML code, and gets the bare
    // "\n" that the page writes for CR LF.
    for (const std::string& line : testing::VisibleLines(screen.Bytes)) {
      platform::AppendCp437AsUtf8(line, expected);
      expected.push_back('\n');
    }
    std::string html = AnsiScreenAsHtml(screen.Bytes);
    // A name that reached the page unescaped would fail here too, since TextOf would remove it as
    // a tag.
    EXPECT_EQ(TextOf(html), expected);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<2002>"), std::string::npos);
  }
}

}  // namespace
}  // namespace zorvand::web
