// Reads a DOS text file line by line, the way the BBS's own tools do: a line
// ends at a carriage return (a line feed right after it belongs to the line
// end), at a lone line feed, or at a Ctrl-Z, which also ends the file. Only
// the first MAX_LINE_LENGTH characters of a line are handed out; the rest of
// a longer line is passed over.
//
// The reader streams through a fixed buffer, so memory stays the same
// whatever the size of the file, and it allocates nothing per line.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::platform {

inline constexpr std::size_t MAX_LINE_LENGTH = 255;

class LineReader {
 public:
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = 256 * 1024;

  LineReader(InputFile& file, std::string_view pathForErrors,
             std::size_t bufferSize = DEFAULT_BUFFER_SIZE);

  // Hands out the next line without its line end. Returns false at the end
  // of the text: nothing left, or a Ctrl-Z next. The view stays valid until
  // the next call. Read failures throw IoError.
  bool Next(std::string_view& line);

 private:
  bool Refill();
  bool ContinueAcrossRefills();

  InputFile& file_;
  std::string_view path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool skipLineFeed_ = false;  // the last line ended with a carriage return
  std::array<char, MAX_LINE_LENGTH> carried_{};
  std::size_t carriedLength_ = 0;
};

// The position of the first carriage return, line feed or Ctrl-Z in
// [begin, end), or end when there is none.
const char* FindLineEnd(const char* begin, const char* end);

}  // namespace zorvand::platform
