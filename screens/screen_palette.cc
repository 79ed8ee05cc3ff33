// The escape sequences of the ANSI screens.
#include "screens/screen_palette.h"

namespace zorvand::screens {

// Each code fits the ten characters of a PaletteCode: the longest, such as BoldBlue, take seven.
ScreenPalette AnsiPalette() {
  ScreenPalette palette;
  palette.ClearCode = "\x1B[2J";
  palette.BoldBlue = "\x1B[1;34m";
  palette.ResetBold = "\x1B[0;1m";
  palette.ResetCyan = "\x1B[0;36m";
  palette.BoldRed = "\x1B[1;31m";
  palette.ResetGreen = "\x1B[0;32m";
  palette.BoldYellow = "\x1B[1;33m";
  palette.BoldGreen = "\x1B[1;32m";
  palette.BlinkGreen = "\x1B[5;32m";
  palette.BlinkRed = "\x1B[5;31m";
  palette.BoldCyan = "\x1B[1;36m";
  palette.ResetAll = "\x1B[0;m";
  return palette;
}

ScreenPalette PlainPalette() {
  ScreenPalette palette;
  palette.ClearCode = "\x0C";
  return palette;
}

ScreenPalette PaletteOf(ScreenVariant variant, bool clearScreen) {
  // A variant other than Ansi gets the plain codes.
  ScreenPalette palette = variant == ScreenVariant::Ansi ? AnsiPalette() : PlainPalette();
  // Only ClearCode depends on clearScreen, so an ANSI screen that does not clear the terminal
  // keeps its colours.
  if (!clearScreen) palette.ClearCode = "";
  return palette;
}

}  // namespace zorvand::screens
