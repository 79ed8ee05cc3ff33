// The bulletin screens of a normal run, written into the BBS text-file
// directory in this order: the doors in ANSI colour and plain, then the top
// door users in ANSI colour and plain; with the history on, then the doors
// of the last 7 days, the doors of the last 30 days and the callers by their
// time in doors over the last 30 days, each in ANSI colour and plain. The
// periods end with today's date from the clock. Each screen is composed
// whole in memory, by the same functions for its file and for the web page.
#pragma once

#include <string>
#include <vector>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"
#include "screens/screen_context.h"
#include "screens/screen_header.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// Writes each screen whole under a temporary name and renames it into place
// after its last line, so a caller on another node never sees half a
// bulletin. Before each screen the StatusLine "Creating Zorvand Screen:(
// PATH)", with the path in upper case, which is also the name created.
//
// Refuses with "Error Writing/Creating PATH" when a screen cannot be
// created; the screens before it stay in place. A write, close or rename
// that fails after creation throws platform::IoError.
//
// Reads the ranked tables, the BBS names, the settings and today's date from
// the run's clock (core::RunClockOf); changes nothing in the run state.
core::Outcome WriteBulletinScreens(const core::RunState& state, platform::Platform& os);

// The two screens of one list, its ANSI screen at ansFile and then its
// plain one at ascFile, each as WriteBulletinScreens writes it: refuses
// when one cannot be created (the plain one is then not tried), and throws
// platform::IoError when a write fails after creation.
core::Outcome WriteScreenPair(ScreenList list, const core::PathText& ansFile,
                              const core::PathText& ascFile, const ScreenContext& context,
                              const core::RunState& state, platform::Platform& os);

// The bytes of one screen as its file holds them.
std::string ComposeScreen(ScreenList list, const ScreenPalette& palette,
                          const ScreenContext& context, const core::RunState& state);

// The ANSI screen of one list, as a terminal receives it.
struct AnsiScreen {
  ScreenList List;
  std::string Bytes;
};

// The ANSI screen of every list that WriteBulletinScreens writes, in the
// same order and with the same bytes, except that none clears the terminal
// or ends with the ENTER prompt: the web page shows them, and nothing there
// waits for a key.
std::vector<AnsiScreen> ComposeAnsiScreens(const core::RunState& state,
                                           const platform::LocalTime& now);

}  // namespace zorvand::screens
