// The end of every bulletin: the bottom border and, unless switched off, the
// prompt at which the BBS's text display waits for the caller.
#pragma once

#include <string>

#include "screens/screen_context.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// The empty line and the prompt line "Press ENTER to Continue" followed by
// 0x01 (where the display waits), each with its line end.
std::string EnterPromptText();

// Appends the bottom border to screen, then, when the context asks for the
// prompt, an empty line and "Press ENTER to Continue" followed by 0x01
// (where the display waits).
void WriteScreenFooter(std::string& screen, const ScreenPalette& palette,
                       const ScreenContext& context);

}  // namespace zorvand::screens
