// Pieces of the frame cut from the fill texts, and the lines of a screen.
#include "screens/screen_frame.h"

#include <algorithm>

namespace zorvand::screens {
namespace {

// The first count characters of FILL_LENGTH C, made once.
template <char C>
std::string_view FillPiece(int count) {
  static const std::string fill(FILL_LENGTH, C);
  return std::string_view(fill).substr(0,
                                       static_cast<std::size_t>(std::clamp(count, 0, FILL_LENGTH)));
}

}  // namespace

std::string_view Spaces(int count) { return FillPiece<' '>(count); }

std::string_view BoxLine(int count) { return FillPiece<'\xCD'>(count); }

std::string_view Dots(int count) { return FillPiece<'.'>(count); }

std::string RightAligned(std::string_view text, int width) {
  std::string aligned;
  if (static_cast<int>(text.size()) < width) aligned.assign(width - text.size(), ' ');
  aligned.append(text);
  return aligned;
}

void WriteLine(std::string& screen, std::string_view line) {
  screen.append(line);
  screen.append(LINE_END);
}

}  // namespace zorvand::screens
