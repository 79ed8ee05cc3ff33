// The eight lines at the top of every bulletin: the top border (after the
// clear code), four centred lines naming the BBS, its sysop, the last update
// and the credit, the column heading between two junction lines.
#pragma once

#include <string>
#include <string_view>

#include "screens/bulletins.h"
#include "screens/screen_context.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// The fixed credit of the fifth line: of even length, at most 52
// characters, so that it fills the frame.
std::string_view CreditText();

// Appends lines 1 to 8 of the bulletin's screen to screen, with the palette
// of its variant, and the BBS's name, its sysop's (padded to an even
// length) and the stamp as the context holds them.
void WriteScreenHeader(std::string& screen, const Bulletin& bulletin, const ScreenPalette& palette,
                       const ScreenContext& context);

}  // namespace zorvand::screens
