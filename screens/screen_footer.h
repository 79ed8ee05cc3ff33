// The end of every bulletin: the bottom border and, unless switched off, the
// prompt at which the BBS's text display waits for the caller.
#pragma once

#include "core/run_state.h"
#include "platform/replacement_file.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// Writes the bottom border, then an empty line and "Press ENTER to
// Continue" followed by 0x01 (where the display waits) unless EnterPrompt
// is exactly "NO", and closes the file. The file is not yet in place; the
// caller commits it. Throws platform::IoError when a write or the close
// fails.
void WriteScreenFooter(platform::ReplacementFile& file, const ScreenPalette& palette,
                       const core::RunState& state);

}  // namespace zorvand::screens
