// The bulletin screens of a normal run, written into the BBS text-file
// directory in this order: the doors in ANSI colour and plain, then the top
// door users in ANSI colour and plain. Each screen is composed whole in
// memory by the same functions for the files and for the web page.
#pragma once

#include <string>
#include <vector>

#include "core/run_state.h"
#include "platform/platform.h"
#include "screens/screen_header.h"
#include "store/calendar.h"

namespace zorvand::screens {

// The day the averages of the screens run to.
store::Date ScreenDay(const platform::LocalTime& now);

// Writes each screen whole under a temporary name and renames it into place
// after its last line, so a caller on another node never sees half a
// bulletin. Before each screen the StatusLine "Creating Zorvand Screen:(
// PATH)", with the path in upper case, which is also the name created.
//
// Returns false, after the StatusLine "Error Writing/Creating PATH", when a
// screen cannot be created; the screens before it stay in place. A write,
// close or rename that fails after creation throws platform::IoError.
//
// Reads the ranked tables, the BBS names, the settings and today's date from
// the clock; pads BbsSystemName and BbsSysopName to an even length.
bool WriteBulletinScreens(core::RunState& state, platform::Platform& os);

// The ANSI screen of one list, as a terminal receives it.
struct AnsiScreen {
  ScreenList List;
  std::string Bytes;
};

// The ANSI screen of every list that WriteBulletinScreens writes, in the
// same order and with the same bytes, except that none ends with the ENTER
// prompt: the web page shows them, and nothing there waits for a key.
std::vector<AnsiScreen> ComposeAnsiScreens(core::RunState& state, const store::Date& today);

}  // namespace zorvand::screens
