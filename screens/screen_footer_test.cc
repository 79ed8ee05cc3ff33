// The bottom border and the ENTER prompt.
#include "screens/screen_footer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

using testing::ScreenState;
using testing::WrittenPair;

// Only the exact text NO drops the prompt; N, NON, NO after a space and the empty setting all keep
// it.
TEST(ScreenFooterTest, TheEnterPromptUnlessExactlyNo) {
  // Written out in bytes, not with the frame helpers, so a change to the frame fails here.
  const std::string border = std::string(10, ' ') + "\xC8" + std::string(58, '\xCD') + "\xBC";
  const std::string prompt = "\r\n" + std::string(10, ' ') + "Press ENTER to Continue\x01\r\n";
  static const struct {
    const char* enterPrompt;
    bool withPrompt;
  } cases[] = {
      {"YES", true}, {"NO", false}, {"N", true}, {"", true}, {"NON", true}, {" NO", true},
  };
  for (const auto& c : cases) {
    auto state = ScreenState();
    state->Settings.EnterPrompt = c.enterPrompt;
    WrittenPair footer =
        testing::WrittenInBothVariants([&](std::string& screen, const ScreenPalette& palette) {
          WriteScreenFooter(screen, palette, testing::ScreenContextOf(*state));
        });
    std::string end = c.withPrompt ? prompt : "";
    EXPECT_EQ(footer.Plain, border + "\r\n" + end) << "[" << c.enterPrompt << "]";
    // The variants differ by the reset code alone, which stands between the border's corner and
    // its line end; the prompt is the same in both.
    EXPECT_EQ(footer.Ansi, border + "\x1B[0;m\r\n" + end) << "[" << c.enterPrompt << "]";
  }
}

}  // namespace
}  // namespace zorvand::screens
