// Test support for the unit tests of the screens: a run state as the
// report finds it after ranking, its report and screen context on the day
// of its stamp, and the bytes that a piece of a screen composes, in both
// variants.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/run_state.h"
#include "platform/platform.h"
#include "report/report.h"
#include "screens/screen_context.h"
#include "screens/screen_palette.h"

namespace zorvand::testing {

// 5 March 1991 at 07:15: the update the screens of the fixture show.
inline constexpr platform::LocalTime SCREEN_CLOCK{1991, 3, 5, 7, 15, 0};

// A reset run state with a BBS named "Harbour BB", the sysop "Ann Walker"
// and the screens in C:\RA\TXT\. The tables are empty.
std::unique_ptr<core::RunState> ScreenState();

// The report of state, its tables taken as ranked, updated at SCREEN_CLOCK
// and running to its day.
report::Report ReportOf(const core::RunState& state);

// The screen context of a run with state's settings, and its report.
screens::ScreenContext ScreenContextOf(const core::RunState& state);

// The run of 2 January 2027 at 06:30 that the history's golden screens
// (tests/fixtures/screens/history/, with BOB MARTIN hidden) come from.
inline constexpr platform::LocalTime TURN_OF_THE_YEAR_CLOCK{2027, 1, 2, 6, 30, 0};

// A month of the sample BBS's doors in the history, run on the day of
// TURN_OF_THE_YEAR_CLOCK: the week runs from 27 December, the month from 4
// December. Ann Walker is the sysop, left off the lists.
std::unique_ptr<core::RunState> TurnOfTheYearState();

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
