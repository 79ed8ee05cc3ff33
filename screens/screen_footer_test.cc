// The bottom border, the ENTER prompt and the close of the file.
#include "screens/screen_footer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

using testing::ScreenState;
using testing::WrittenPair;

TEST(ScreenFooterTest, TheEnterPromptUnlessExactlyNo) {
  const std::string border = std::string(10, ' ') + "\xC8" + std::string(58, '\xCD') + "\xBC";
  const std::string prompt = "\r\n" + std::string(10, ' ') + "Press ENTER to Continue\x01\r\n";
  static const struct {
    const char* enterPrompt;
    bool withPrompt;
  } cases[] = {
      {"YES", true}, {"NO", false}, {"N", true}, {"", true}, {"NON", true}, {" NO", true},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    auto state = ScreenState();
    state->Settings.EnterPrompt = c.enterPrompt;
    WrittenPair footer = testing::WrittenInBothVariants(
        os, [&](platform::ReplacementFile& file, const ScreenPalette& palette) {
          WriteScreenFooter(file, palette, *state);
        });
    std::string end = c.withPrompt ? prompt : "";
    EXPECT_EQ(footer.Plain, border + "\r\n" + end) << "[" << c.enterPrompt << "]";
    EXPECT_EQ(footer.Ansi, border + "\x1B[0;m\r\n" + end) << "[" << c.enterPrompt << "]";
  }
}

TEST(ScreenFooterTest, AFailingWriteOrCloseIsAnIoError) {
  // The border, the empty line, the prompt, then the close of the file.
  for (int failing = 1; failing <= 4; ++failing) {
    platform::FakePlatform os;
    auto state = ScreenState();
    platform::ReplacementFile file(os, "C:\\RA\\TXT\\ZORVAND.ANS");
    os.FailOperation(failing);
    EXPECT_THROW(WriteScreenFooter(file, AnsiPalette(), *state), platform::IoError)
        << "operation " << failing;
  }
}

}  // namespace
}  // namespace zorvand::screens
