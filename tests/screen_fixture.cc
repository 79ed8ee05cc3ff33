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
