// The text operations that every module uses to compare names and keywords
// without regard to case or surrounding blanks, to show names in mixed case,
// and to build two-digit date and time parts.
//
// Case mapping touches only "a" to "z" and "A" to "Z"; the accented letters
// of code page 437 stay as they are. "Space" means 0x20 only: a tab is an
// ordinary character. All are pure functions.
#pragma once

#include <string_view>

#include "core/short_text.h"

namespace zorvand::core {

Text UpperCase(std::string_view text);
// Word-initial capitals: the first character and every character after a
// space raised, every other letter lowered. Only the space starts a word.
Text ProperCase(std::string_view text);
Text TrimLeadingSpaces(std::string_view text);
Text TrimTrailingSpaces(std::string_view text);
// Both trims: a name as the web page and the export show it, without the
// spaces around it.
Text Trimmed(std::string_view text);
// UpperCase, then both trims: the form in which keywords, log lines and names
// are compared everywhere.
Text UpperTrim(std::string_view text);
// Puts "0" in front until the text has at least two characters.
Text ZeroPad2(std::string_view text);

// The decimal text of a number, with a "-" when negative and no padding.
Text DecimalText(long value);

// The text with every control byte (below 0x20, and 0x7F) written as a
// space; same length. Code page 437 characters from 0x80 up stay as they
// are. A name a caller chose is shown and kept this way wherever a
// terminal or another program may act on its control bytes.
Text ControlBytesAsSpaces(std::string_view text);

}  // namespace zorvand::core
