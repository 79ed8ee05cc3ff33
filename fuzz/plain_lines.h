// The lines of a DOS text by a plain reading of the rules, for the fuzz
// targets to compare the line reader and the log scan with: a line ends at
// CR, CR LF or LF; the text ends at the first Ctrl-Z of the Ctrl-Z, CR and
// LF bytes that close the file; a line leaves out the Ctrl-Z bytes that
// open it; only its first 255 characters are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/line_reader.h"

namespace zorvand::fuzz {

inline std::vector<std::string> PlainLines(std::string_view text) {
  std::size_t closing = text.find_last_not_of("\r\n\x1A");
  std::string_view body =
      text.substr(0, text.find('\x1A', closing == std::string_view::npos ? 0 : closing + 1));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < body.size()) {
    std::size_t stop = body.find_first_of("\r\n", at);
    if (stop == std::string_view::npos) stop = body.size();
    std::string_view line = body.substr(at, stop - at);
    line.remove_prefix(std::min(line.find_first_not_of('\x1A'), line.size()));
    lines.emplace_back(line.substr(0, platform::MAX_LINE_LENGTH));
    if (stop == body.size()) break;
    if (body[stop] == '\r' && stop + 1 < body.size() && body[stop + 1] == '\n') ++stop;
    at = stop + 1;
  }
  return lines;
}

}  // namespace zorvand::fuzz
