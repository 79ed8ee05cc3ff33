// The text of a template as an ANSI editor saves it, and its ANSI codes: the
// end of the file that is not text (a Ctrl-Z and the SAUCE record after
// it), where an escape sequence ends, how many columns it moves, and the
// text with its codes taken out for the plain screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvand::templates {

// The columns of a terminal line: a cursor-forward code moves no further.
inline constexpr int TERMINAL_COLUMNS = 80;

// The text of a template file: the bytes before a Ctrl-Z that nothing
// follows, or only a SAUCE record (128 bytes that begin "SAUCE", with the
// block of comment lines before it that the record counts, when it is
// there); the whole file otherwise.
std::string_view TemplateText(std::string_view file);

// The length of the escape sequence at the start of text, which begins with
// ESC: ESC "[" parameters and a final byte from 0x40 to 0x7E, the rest of
// the text for one that never ends, or 1 for an ESC that starts no such
// sequence.
std::size_t EscapeLength(std::string_view text);

// The columns that the cursor-forward code ESC [ n C moves, n or 1 without
// it, at most TERMINAL_COLUMNS; 0 for any other sequence.
int ColumnsForward(std::string_view sequence);

// The columns that text takes on a terminal: one for each byte, none for
// an escape sequence, a cursor-forward code's own.
int VisibleColumns(std::string_view text);

// The text with its escape sequences taken out, each cursor-forward code
// ESC [ n C as the n spaces it moves over; a lone ESC is left out too.
std::string WithoutAnsiCodes(std::string_view text);

}  // namespace zorvand::templates
