// Test support for the unit tests of the screens: a run state as the screens
// find it after ranking, its screen context, and the bytes that a piece of a
// screen composes, in both variants.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/run_state.h"
#include "screens/screen_context.h"
#include "screens/screen_palette.h"

namespace zorvand::testing {

// A reset run state with a BBS named "Harbour BB", the sysop "Ann Walker",
// the stamp 91/03/05 at 07:15 and the screens in C:\RA\TXT\. The tables are
// empty.
std::unique_ptr<core::RunState> ScreenState();

// The screen context of state on 5 March 1991, the day of its stamp.
screens::ScreenContext ScreenContextOf(const core::RunState& state);

struct WrittenPair {
  std::string Ansi;
  std::string Plain;
};

// Runs write with the full ANSI palette and with the plain one, each into
// a screen of its own, and checks that the plain bytes are the ANSI bytes without
// escapes (with the form feed of the plain palette in front where the ANSI
// bytes start with the clear code).
WrittenPair WrittenInBothVariants(
    const std::function<void(std::string&, const screens::ScreenPalette&)>& write);

}  // namespace zorvand::testing
