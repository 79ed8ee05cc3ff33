// The bottom border and the ENTER prompt.
#include "screens/screen_footer.h"

#include "screens/screen_frame.h"

namespace zorvand::screens {

std::string EnterPromptText() {
  std::string prompt;
  WriteLine(prompt, "");
  WriteLine(prompt, std::string(Spaces(FRAME_INDENT)) + "Press ENTER to Continue\x01");
  return prompt;
}

void WriteScreenFooter(std::string& screen, const ScreenPalette& palette,
                       const ScreenContext& context) {
  std::string border(Spaces(FRAME_INDENT));
  border += BOTTOM_LEFT;
  border += BoxLine(FRAME_WIDTH);
  border += BOTTOM_RIGHT;
  // The border adds no colour code of its own and so keeps whatever the text before it left
  // active. This reset stops that colour from reaching the prompt; in the plain form it is empty.
  border += palette.ResetAll.View();
  WriteLine(screen, border);
  if (context.EnterPrompt) screen += EnterPromptText();
}

}  // namespace zorvand::screens
