// The web page ZORVAND.HTM: the bulletins of the run on one self-contained
// page, as a caller's ANSI terminal shows them, for the BBS's web site. It
// holds no script and loads nothing: the colours are in its own style
// sheet, and the characters in whatever monospace font the visitor has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"
#include "report/report.h"
#include "screens/bulletin_screens.h"
#include "web/page_frame.h"

namespace zorvand::web {

inline constexpr std::string_view WEB_PAGE_NAME = "ZORVAND.HTM";

// The page in the directory HtmlPath: after a slash for a host path, after
// a backslash otherwise, unless HtmlPath already ends with either.
core::PathText WebPagePath(const core::RunSettings& settings);

// The whole page in UTF-8 with LF line ends: the title names the BBS, and
// each screen is a <pre> element of its own, in the order given, with the
// id and the label of its bulletin; the frame's header stands right after
// the start tag of the body, its footer right before the end tag, each as
// it stands.
std::string ComposeWebPage(const report::Report& report,
                           const std::vector<screens::AnsiScreen>& screens,
                           const PageFrame& frame = PageFrame());

// With HtmlPath set, writes the StatusLine "Creating Zorvand Web Page:(
// PATH)" and the page of the report's bulletins, their screens as the
// composer makes them and framed by frame, whole under a temporary name
// and renamed into place; without it, nothing. Refuses with "Error
// Writing/Creating PATH" when the page cannot be created (its directory is
// missing or may not be written). A write, close or rename that fails after
// creation throws platform::IoError.
core::Outcome WriteWebPage(const core::RunState& state, const report::Report& report,
                           platform::Platform& os,
                           const screens::ScreenComposer& composer = screens::ScreenComposer(),
                           const PageFrame& frame = PageFrame());

}  // namespace zorvand::web
