// The bottom border and the ENTER prompt.
#include "screens/screen_footer.h"

#include <string>

#include "screens/screen_frame.h"

namespace zorvand::screens {

void WriteScreenFooter(platform::ReplacementFile& file, const ScreenPalette& palette,
                       const core::RunState& state) {
  std::string border(Spaces(state, FRAME_INDENT));
  border += BOTTOM_LEFT;
  border += BoxLine(state, FRAME_WIDTH);
  border += BOTTOM_RIGHT;
  border += palette.ResetAll.View();
  WriteLine(file, std::move(border));
  if (state.Settings.EnterPrompt != "NO") {
    WriteLine(file, "");
    WriteLine(file, std::string(Spaces(state, FRAME_INDENT)) + "Press ENTER to Continue\x01");
  }
  file.Finish();
}

}  // namespace zorvand::screens
