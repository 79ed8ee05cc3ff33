// The page around the screens: the head, the style sheet of the terminal,
// and one <pre> per screen.
#include "web/web_page.h"

#include <optional>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/screen_file.h"
#include "web/ansi_html.h"
#include "web/html_text.h"

namespace zorvand::web {
namespace {

// The screens are made for a terminal of 80 columns; the font shrinks on a
// narrow window so that the whole width of one fits (a character of a
// monospace font is about 0.6 of its size wide, so 80 of them take 48 times
// the size, within the 100 of the window's width at 2vw), but never below
// 12px, which a phone's width (412px) would take it far under: there the
// page scrolls sideways instead. The screens are centred by their margins,
// which a screen wider than the window loses, so that it starts at the left
// edge, where the scrolling starts, rather than overflowing on both sides.
constexpr std::string_view STYLE_SHEET = R"(html, body { background: #000; color: #aaa; }
body { margin: 0; padding: 1em 0; }
main { display: flex; flex-direction: column; align-items: flex-start; gap: 1.5em; }
pre.screen {
  margin: 0 auto; width: 80ch; background: #000; white-space: pre;
  font-family: "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", Menlo, Consolas,
    "Courier New", monospace;
  font-size: max(12px, min(18px, 2vw)); line-height: 1.2;
}
.c0 { color: #000; } .c1 { color: #a00; } .c2 { color: #0a0; } .c3 { color: #a50; }
.c4 { color: #00a; } .c5 { color: #a0a; } .c6 { color: #0aa; } .c7 { color: #aaa; }
.c8 { color: #555; } .c9 { color: #f55; } .c10 { color: #5f5; } .c11 { color: #ff5; }
.c12 { color: #55f; } .c13 { color: #f5f; } .c14 { color: #5ff; } .c15 { color: #fff; }
.blink { animation: blink 1s step-end infinite; }
@keyframes blink { 50% { visibility: hidden; } }
@media (prefers-reduced-motion: reduce) { .blink { animation: none; } }
)";

std::string Title(const report::Report& report) {
  core::Text trimmed = core::Trimmed(report.SystemName);
  std::string title = "Door statistics";
  if (!trimmed.Empty()) {
    title += " of ";
    AppendHtmlText(trimmed.View(), title);
  }
  return title;
}

}  // namespace

core::PathText WebPagePath(const core::RunSettings& settings) {
  core::PathText path = settings.HtmlPath;
  std::string_view written = path.View();
  if (!written.empty() && written.back() != '\\' && written.back() != '/') {
    path.Append(written.front() == '/' ? '/' : '\\');
  }
  path.Append(WEB_PAGE_NAME);
  return path;
}

std::string ComposeWebPage(const report::Report& report,
                           const std::vector<screens::AnsiScreen>& screens,
                           const PageFrame& frame) {
  std::string page =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"dark\">\n"
      "<meta name=\"generator\" content=\"ZorVand ";
  AppendHtmlText(report.Version, page);
  page += "\">\n<title>" + Title(report) + "</title>\n<style>\n";
  page += STYLE_SHEET;
  page += "</style>\n</head>\n<body>\n";
  page += frame.Header;
  page += "<main>\n";
  for (const screens::AnsiScreen& screen : screens) {
    // The line end after the start tag is not part of the content.
    page += "<pre class=\"screen\" id=\"" + std::string(screen.Of->WebId) + "\" aria-label=\"" +
            std::string(screen.Of->WebLabel) + "\">\n";
    page += AnsiScreenAsHtml(screen.Bytes);
    page += "</pre>\n";
  }
  page += "</main>\n";
  page += frame.Footer;
  page += "</body>\n</html>\n";
  return page;
}

core::Outcome WriteWebPage(const core::RunState& state, const report::Report& report,
                           platform::Platform& os, const screens::ScreenComposer& composer,
                           const PageFrame& frame) {
  if (state.Settings.HtmlPath.Empty()) return {};
  std::string path(WebPagePath(state.Settings).View());
  platform::StatusLine(os.Out(), "Creating Zorvand Web Page:(" + path + ")");
  std::optional<platform::ReplacementFile> file;
  if (core::Outcome created = screens::CreateScreenFile(os, path, "the web page", file); !created) {
    return created;
  }
  file->Write(
      ComposeWebPage(report, screens::ComposeAnsiScreens(state.Settings, report, composer), frame));
  file->Commit();
  return {};
}

}  // namespace zorvand::web
