// The run state and file helpers of the screens' unit tests.
#include "tests/screen_fixture.h"

#include <gtest/gtest.h>

#include "core/bbs_config.h"
#include "tests/screen_checks.h"

namespace zorvand::testing {

std::unique_ptr<core::RunState> ScreenState() {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->ProgramVersion = core::PROGRAM_VERSION;
  state->Bbs.BbsSystemName = "Harbour BB";
  state->Bbs.BbsSysopName = "Ann Walker";
  state->Bbs.TextFilesPath = "C:\\RA\\TXT\\";
  state->LastUpdatedDate = "91/03/05";
  state->LastUpdatedTime = "07:15";
  state->Screens = core::ScreenPathsFor(state->Bbs);
  return state;
}

screens::ScreenContext ScreenContextOf(const core::RunState& state) {
  return screens::MakeScreenContext(state, {1991, 3, 5, 7, 15, 0});
}

std::string WrittenFile(platform::FakePlatform& os,
                        const std::function<void(platform::ReplacementFile&)>& write) {
  const char* path = "C:\\RA\\TXT\\PIECE.ANS";
  {
    platform::ReplacementFile file(os, path);
    write(file);
    file.Commit();
  }
  std::string bytes = os.Content(path).value_or("<not written>");
  os.Remove(path);
  return bytes;
}

WrittenPair WrittenInBothVariants(
    platform::FakePlatform& os,
    const std::function<void(platform::ReplacementFile&, const screens::ScreenPalette&)>& write) {
  WrittenPair pair;
  const screens::ScreenPalette ansi = screens::AnsiPalette();
  pair.Ansi = WrittenFile(os, [&](platform::ReplacementFile& file) { write(file, ansi); });
  const screens::ScreenPalette plain = screens::PlainPalette();
  pair.Plain = WrittenFile(os, [&](platform::ReplacementFile& file) { write(file, plain); });
  // Only a header writes the clear code, in both variants.
  bool cleared = pair.Ansi.starts_with("\x1B[2J");
  EXPECT_TRUE(PlainMatchesAnsi(pair.Ansi, pair.Plain, cleared));
  return pair;
}

}  // namespace zorvand::testing
