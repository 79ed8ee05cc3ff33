// Character references for the characters that HTML reads as markup.
#include "web/html_text.h"

#include "platform/cp437.h"

namespace zorvand::web {

// Copies text in runs: a stretch of ordinary bytes is converted in one call, and a byte that needs
// a reference or a space is written between two runs. For "a<b" the runs are "a" and "b", with
// "&lt;" between them.
void AppendHtmlText(std::string_view text, std::string& out) {
  std::size_t plainStart = 0;
  auto flushPlain = [&](std::size_t end) {
    platform::AppendCp437AsUtf8(text.substr(plainStart, end - plainStart), out);
    plainStart = end + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a code page 437 byte such as 0x82 would be negative, pass the test for
    // below 0x20 and become a space.
    unsigned char byte = static_cast<unsigned char>(text[i]);
    std::string_view reference;
    switch (byte) {
      case '&':
        reference = "&amp;";
        break;
      case '<':
        reference = "&lt;";
        break;
      case '>':
        reference = "&gt;";
        break;
      case '"':
        reference = "&quot;";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) reference = " ";
    }
    if (reference.empty()) continue;
    flushPlain(i);
    out.append(reference);
  }
  // Writes the run after the last replaced byte, which is empty when text ends with one.
  flushPlain(text.size());
}

}  // namespace zorvand::web
