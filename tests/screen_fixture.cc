// The run state and composing helpers of the screens' unit tests.
#include "tests/screen_fixture.h"

#include <gtest/gtest.h>

#include "tests/screen_checks.h"

namespace zorvand::testing {

std::unique_ptr<core::RunState> ScreenState() {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->ProgramVersion = core::PROGRAM_VERSION;
  state->Bbs.BbsSystemName = "Harbour BB";
  state->Bbs.BbsSysopName = "Ann Walker";
  state->Bbs.TextFilesPath = "C:\\RA\\TXT\\";
  return state;
}

report::Report ReportOf(const core::RunState& state) {
  return report::ReportOf(state, SCREEN_CLOCK, core::DateOf(SCREEN_CLOCK));
}

screens::ScreenContext ScreenContextOf(const core::RunState& state) {
  return screens::RunScreenContext(state.Settings, ReportOf(state));
}

// A month of the sample BBS's doors, run on 2 January 2027: the week runs
// from 27 December, the month from 4 December. Ann Walker is the sysop.
std::unique_ptr<core::RunState> TurnOfTheYearState() {
  auto state = ScreenState();
  state->Settings.HistoryOn = true;
  state->Bbs.ExcludeSysop = 1;
  state->History.Rows = {
      {{2026, 12, 3}, 1, "TRADE WARS 2002", "GUS PETRAKIS", 9, 9, 900},  // before the month
      {{2026, 12, 4}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 2, 2, 61},
      {{2026, 12, 4}, 4, "USURPER", "DAVE O'BRIEN", 1, 1, 17},
      {{2026, 12, 11}, 2, "LEGEND OF THE RED DRAGON", "FIONA MCKAY", 3, 4, 110},
      {{2026, 12, 18}, 6, "BLACKJACK", "HANK SCORPIO", 2, 2, 31},
      {{2026, 12, 26}, 3, "BARREN REALMS ELITE", "FIONA MCKAY", 4, 4, 22},  // not in the week
      {{2026, 12, 26}, 2, "LEGEND OF THE RED DRAGON", "ANN WALKER", 1, 1, 240},
      {{2026, 12, 27}, 1, "TRADE WARS 2002", "CAROL DUNN", 1, 1, 45},
      {{2026, 12, 27}, 4, "USURPER", "BOB MARTIN", 1, 2, 26},
      {{2026, 12, 30}, 6, "BLACKJACK", "HANK SCORPIO", 2, 3, 14},
      {{2026, 12, 31}, 4, "USURPER", "CAROL DUNN", 1, 1, 19},
      {{2026, 12, 31}, 5, "GLOBAL WAR", "ERIK LINDQVIST", 1, 1, 8},
      {{2027, 1, 1}, 1, "TRADE WARS 2002", "DAVE O'BRIEN", 1, 1, 52},
      {{2027, 1, 1}, 6, "BLACKJACK", "BOB MARTIN", 1, 1, 0},
      {{2027, 1, 2}, 1, "TRADE WARS 2002", "FIONA MCKAY", 1, 1, 33},
      {{2027, 1, 2}, 3, "BARREN REALMS ELITE", "ERIK LINDQVIST", 1, 1, 9},
      {{2027, 1, 3}, 5, "GLOBAL WAR", "GUS PETRAKIS", 7, 7, 70},  // after the run's day
  };
  return state;
}

WrittenPair WrittenInBothVariants(
    const std::function<void(std::string&, const screens::ScreenPalette&)>& write) {
  WrittenPair pair;
  write(pair.Ansi, screens::AnsiPalette());
  write(pair.Plain, screens::PlainPalette());
  // Only a header writes the clear code, in both variants.
  bool cleared = pair.Ansi.starts_with("\x1B[2J");
  EXPECT_TRUE(PlainMatchesAnsi(pair.Ansi, pair.Plain, cleared));
  return pair;
}

}  // namespace zorvand::testing
