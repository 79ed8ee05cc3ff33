// The colour codes that the bulletin lines carry at fixed places. The ANSI
// screens hold escape sequences; the plain screens hold the same lines with
// every colour code empty, so that a plain screen is its ANSI twin with the
// escape sequences left out.
#pragma once

#include "core/short_text.h"

namespace zorvand::screens {

// Which of the two forms of a bulletin is being written.
enum class ScreenVariant { Ansi = 1, Plain = 2 };

using PaletteCode = core::ShortText<10>;

struct ScreenPalette {
  PaletteCode ClearCode;   // before the top border, only with ClearScreen "YES"
  PaletteCode BoldBlue;    // the frame
  PaletteCode ResetBold;   // title line, rank numbers
  PaletteCode ResetCyan;   // sysop line
  PaletteCode BoldRed;     // stamp line, use counts
  PaletteCode ResetGreen;  // credit line
  PaletteCode BoldYellow;  // column heading
  PaletteCode BoldGreen;   // names
  PaletteCode BlinkGreen;  // name of the row ranked 1
  PaletteCode BlinkRed;    // count of the row ranked 1
  PaletteCode BoldCyan;    // averages
  PaletteCode ResetAll;    // end of each row and of the bottom border
};

// Every entry with its escape sequence.
ScreenPalette AnsiPalette();

// Every colour entry empty, and ClearCode the form feed that clears a plain
// terminal.
ScreenPalette PlainPalette();

// The palette of one screen: that of its variant, with ClearCode emptied
// unless the screens clear the terminal.
ScreenPalette PaletteOf(ScreenVariant variant, bool clearScreen);

}  // namespace zorvand::screens
