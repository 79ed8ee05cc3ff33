// Names on the bulletins are shown, never obeyed. A caller's name comes from
// the log, and the screens go to other callers' terminals and through the
// BBS's text display, which act on control characters: an escape starts a
// colour or cursor sequence, 0x01 makes the display wait, a form feed clears
// the screen. So every name printed on a bulletin passes through here.
#pragma once

#include <string_view>

#include "core/short_text.h"

namespace zorvand::report {

// The name with every byte below 0x20 and the byte 0x7F written as a space;
// same length. Code page 437 characters from 0x80 up stay as they are.
core::Text PrintedName(std::string_view name);

}  // namespace zorvand::report
