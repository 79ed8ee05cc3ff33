// Text from outside made safe for a web page. The names on the page come
// from the BBS's configuration, the option file and the callers themselves
// (a caller chooses the name the log records), so every character of them
// reaches the page as text and never as markup.
#pragma once

#include <string>
#include <string_view>

namespace zorvand::web {

// Appends text, in code page 437, to out in UTF-8 with "&", "<", ">" and
// '"' written as character references, so that it reads as itself in the
// content of an element and inside a quoted attribute value. Bytes below
// 0x20 and 0x7F are written as spaces: the screens have none left, and a
// page has no use for them.
void AppendHtmlText(std::string_view text, std::string& out);

}  // namespace zorvand::web
