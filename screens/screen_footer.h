// The end of every bulletin: the bottom border and, unless switched off, the
// prompt at which the BBS's text display waits for the caller.
#pragma once

#include <string>

#include "core/run_state.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// Whether the bulletins end with the ENTER prompt: unless EnterPrompt is
// exactly "NO".
bool WantsEnterPrompt(const core::RunSettings& settings);

// Appends the bottom border to screen, then, with enterPrompt, an empty
// line and "Press ENTER to Continue" followed by 0x01 (where the display
// waits).
void WriteScreenFooter(std::string& screen, const ScreenPalette& palette,
                       const core::RunState& state, bool enterPrompt);

}  // namespace zorvand::screens
