// Pieces of the frame cut from the fill texts, and the lines of a screen.
#include "screens/screen_frame.h"

namespace zorvand::screens {

std::string_view Spaces(const core::RunState& state, int count) {
  return core::FillPiece(state.SpaceFill, count);
}

std::string_view BoxLine(const core::RunState& state, int count) {
  return core::FillPiece(state.LineFill, count);
}

std::string_view Dots(const core::RunState& state, int count) {
  return core::FillPiece(state.DotFill, count);
}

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
