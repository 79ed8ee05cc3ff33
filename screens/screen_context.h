// What every bulletin of a run shares besides the ranked tables, worked out
// once before the first screen is written: the names the headers centre,
// whether the screens clear the terminal and end with the ENTER prompt, and
// today's date. Each screen
// reads it and none changes it, so a screen comes out the same whichever
// screens were written before it.
#pragma once

#include "core/calendar.h"
#include "core/run_state.h"
#include "core/short_text.h"
#include "platform/platform.h"

namespace zorvand::screens {

struct ScreenContext {
  // The BBS's name and its sysop's, each with a space added when its length
  // is odd (as far as its maximum allows), so that the centred lines fill
  // the frame.
  core::ShortText<30> BbsSystemName;
  core::ShortText<35> BbsSysopName;
  bool ClearScreen = false;  // Settings.ClearScreen is exactly "YES"
  bool EnterPrompt = true;   // Settings.EnterPrompt is not exactly "NO"
  core::Date Today;          // the day the averages run to
};

// The context of the screens of a run from its state and the clock's time.
ScreenContext MakeScreenContext(const core::RunState& state, const platform::LocalTime& now);

}  // namespace zorvand::screens
