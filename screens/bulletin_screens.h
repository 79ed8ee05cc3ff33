// The bulletin screens of a normal run, written into the BBS text-file
// directory in the order of the table of bulletins (bulletins.h): each
// bulletin whose list the report holds, its ANSI screen and then its plain
// one. Each screen is composed whole in memory from the report, by the same
// functions for its file and for the web page.
#pragma once

#include <string>
#include <vector>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"
#include "report/report.h"
#include "screens/bulletins.h"
#include "screens/screen_context.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// What makes the bytes of each screen of a bulletin: this class itself
// composes the classic screens (ComposeScreen); another look (the
// templates, templates/) stands in for the bulletins it is given for.
class ScreenComposer {
 public:
  virtual ~ScreenComposer() = default;
  // The bytes of the bulletin's screen in variant, as its file holds them;
  // list is the bulletin's list in report.
  virtual std::string Compose(const Bulletin& bulletin, ScreenVariant variant,
                              const ScreenContext& context, const report::Report& report,
                              const report::RankedList& list) const;
};

// Writes each screen whole under a temporary name and renames it into place
// after its last line, so a caller on another node never sees half a
// bulletin. Before each screen the StatusLine "Creating Zorvand Screen:(
// PATH)", with the path in upper case, which is also the name created.
//
// Refuses with "Error Writing/Creating PATH" when a screen cannot be
// created; the screens before it stay in place. A write, close or rename
// that fails after creation throws platform::IoError.
//
// Reads the report, the text-file directory and the settings of the
// screens (RunScreenContext); changes nothing in the run state. Each
// screen's bytes are the composer's.
core::Outcome WriteBulletinScreens(const core::RunState& state, const report::Report& report,
                                   platform::Platform& os,
                                   const ScreenComposer& composer = ScreenComposer());

// The bytes of the bulletin's classic screen as its file holds them; list
// is the bulletin's list in the report.
std::string ComposeScreen(const Bulletin& bulletin, const ScreenPalette& palette,
                          const ScreenContext& context, const report::RankedList& list);

// The ANSI screen of one bulletin, as a terminal receives it.
struct AnsiScreen {
  const Bulletin* Of;
  std::string Bytes;
};

// The ANSI screen of every bulletin that WriteBulletinScreens writes with
// these settings, in the same order and with the same bytes, except that
// none clears the terminal or ends with the ENTER prompt
// (WebScreenContext): the web page shows them, and nothing there waits for
// a key.
std::vector<AnsiScreen> ComposeAnsiScreens(const core::RunSettings& settings,
                                           const report::Report& report,
                                           const ScreenComposer& composer = ScreenComposer());

}  // namespace zorvand::screens
