// The geometry every bulletin line shares: an indent of ten spaces, a
// double-line frame around 58 inner columns, code page 437 box characters
// and CR LF line ends. Runs of spaces, box lines and dots are cut from the
// run state's 60-character fill texts.
#pragma once

#include <string>
#include <string_view>

namespace zorvand::screens {

inline constexpr int FRAME_INDENT = 10;
inline constexpr int FRAME_WIDTH = 58;

inline constexpr char TOP_LEFT = '\xC9';
inline constexpr char TOP_RIGHT = '\xBB';
inline constexpr char BOTTOM_LEFT = '\xC8';
inline constexpr char BOTTOM_RIGHT = '\xBC';
inline constexpr char VERTICAL = '\xBA';
inline constexpr char LEFT_JUNCTION = '\xCC';
inline constexpr char RIGHT_JUNCTION = '\xB9';

inline constexpr std::string_view LINE_END = "\r\n";
inline constexpr std::string_view BULLET_PREFIX = " \xFE ";

inline constexpr int FILL_LENGTH = 60;

// `count` spaces, `count` box lines (0xCD) or `count` dots; none when count
// is zero or negative, and never more than FILL_LENGTH.
std::string_view Spaces(int count);
std::string_view BoxLine(int count);
std::string_view Dots(int count);

// text with spaces in front up to width columns; a longer text is whole.
std::string RightAligned(std::string_view text, int width);

// Appends line and its line end to the screen being composed.
void WriteLine(std::string& screen, std::string_view line);

}  // namespace zorvand::screens
