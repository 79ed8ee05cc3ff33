// What every bulletin of a run shares besides its list, worked out once
// before the first screen is written: the names the headers centre, the
// stamp of the last update, whether the screens clear the terminal and end
// with the ENTER prompt. Each screen reads it and none changes it, so a
// screen comes out the same whichever screens were written before it.
#pragma once

#include <string>

#include "core/run_state.h"
#include "core/short_text.h"
#include "report/report.h"

namespace zorvand::screens {

struct ScreenContext {
  // The BBS's name and its sysop's as printed, each with a space added when
  // its length is odd (as far as its maximum allows), so that the centred
  // lines fill the frame.
  core::ShortText<30> BbsSystemName;
  core::ShortText<35> BbsSysopName;
  // "ZorVand! V2.02: Last Updated YY/MM/DD at HH:MM", from the report's
  // version and its update, the date in DateForm.
  std::string Stamp;
  bool ClearScreen = false;                              // the screens begin with the clear code
  bool EnterPrompt = true;                               // the screens end with the ENTER prompt
  core::DateFormat DateForm = core::DateFormat::YyMmDd;  // the form of every date they write
  bool CallersColumn = false;  // the door lists of a period show each door's callers
};

// The context of screens of the report.
ScreenContext MakeScreenContext(const report::Report& report, bool clearScreen, bool enterPrompt,
                                core::DateFormat dateForm = core::DateFormat::YyMmDd);

// The context of a run's bulletins: they clear the terminal when
// CLEARSCREEN is exactly "YES", end with the prompt unless ENTER is
// exactly "NO", write their dates as DATEFORMAT says and show the callers
// per door with CALLERS YES.
ScreenContext RunScreenContext(const core::RunSettings& settings, const report::Report& report);

// The same for the web page, where nothing clears the screen or waits for a
// key: never the clear code or the prompt.
ScreenContext WebScreenContext(const core::RunSettings& settings, const report::Report& report);

}  // namespace zorvand::screens
