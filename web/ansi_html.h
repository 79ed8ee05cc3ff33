// An ANSI screen as a caller's terminal shows it, turned into the content of
// an HTML <pre> element. The terminal is the one the bulletins are made
// for: code page 437 characters, eight colours that the bold attribute
// brightens to sixteen, and blinking, all on black.
//
// Interpreted: CR LF line ends; the 80 columns of the terminal, a character
// past them going on at the start of the next line (an ANSI editor saves a
// line of 80 columns without a line end); the Select Graphic Rendition
// sequences ESC [ ... m with the attributes 0 (reset), 1 (bold), 5 and 6
// (blink), 22 (bold off), 25 (blink off), 30 to 37 (colour) and 39 (default
// colour), an empty attribute being 0; and the cursor-forward code ESC [ n
// C, as n spaces up to the last column (ANSI editors save runs of spaces
// so). Every other escape sequence (the clear code among them: a page
// starts clear; the other codes that move the cursor, which a page cannot
// follow) and the BBS's own codes 0x01 (wait for ENTER) and 0x0C (clear)
// are left out; any other control character shows as a space, so that the
// columns stay where the terminal has them.
#pragma once

#include <string>
#include <string_view>

namespace zorvand::web {

// The CSS class names of the sixteen colours are "c0" to "c15", numbered as
// the terminal numbers them: 0 black, 1 red, 2 green, 3 yellow (brown), 4
// blue, 5 magenta, 6 cyan, 7 white (light grey), and 8 to 15 their bold
// forms. Blinking text also has the class "blink".
inline constexpr int DEFAULT_COLOUR = 7;

// The screen as HTML text: each run of characters with the same attributes
// other than the default in one <span class="...">, closed at the end of
// its line; characters escaped and in UTF-8 (html_text.h). Lines end with
// "\n" only.
std::string AnsiScreenAsHtml(std::string_view ansi);

}  // namespace zorvand::web
