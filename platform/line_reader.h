// Reads a DOS text file line by line, the way the BBS's own tools do: a line
// ends at a carriage return (a line feed right after it belongs to the line
// end), at a lone line feed, or at a Ctrl-Z, which also ends the file. Only
// the first MAX_LINE_LENGTH characters of a line are handed out; the rest of
// a longer line is passed over.
//
// The reader streams through a fixed buffer, so memory stays the same
// whatever the size of the file, and it allocates nothing per line. It finds
// line ends 64 bytes at a time (platform/line_ends.h) and hands out the ones
// of a block from its mask, so a short line costs a few instructions.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/line_ends.h"
#include "platform/platform.h"

namespace zorvand::platform {

inline constexpr std::size_t MAX_LINE_LENGTH = 255;
// Every line handed out is followed by at least this many readable bytes,
// of any value, so that a reader of the line may load whole blocks of it.
inline constexpr std::size_t LINE_PADDING = LINE_END_BLOCK;

class LineReader {
 public:
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = 256 * 1024;

  LineReader(InputFile& file, std::string_view pathForErrors,
             std::size_t bufferSize = DEFAULT_BUFFER_SIZE);

  // Hands out the next line without its line end. Returns false at the end
  // of the text: nothing left, or a Ctrl-Z next. The view stays valid until
  // the next call, and LINE_PADDING readable bytes follow it. Read failures
  // throw IoError.
  bool Next(std::string_view& line) {
    // Most lines end within the text at hand, at a line feed or at a
    // carriage return that is not the last byte read: those are handed out
    // here, everything else by NextSlowly.
    while (ends_ == 0 && block_ + LINE_END_BLOCK < end_) NextBlock();
    if (ends_ != 0) {
      std::size_t stop = block_ + static_cast<std::size_t>(std::countr_zero(ends_));
      char end = buffer_[stop];
      if (end == '\n' || (end == '\r' && stop + 1 < end_)) {
        ends_ &= ends_ - 1;
        line = std::string_view(buffer_.get() + begin_, std::min(stop - begin_, MAX_LINE_LENGTH));
        begin_ = stop + 1;
        if (end == '\r' && buffer_[begin_] == '\n') PassLineFeed(stop + 1);
        return true;
      }
    }
    return NextSlowly(line);
  }

 private:
  bool NextSlowly(std::string_view& line);
  bool Finish();
  // Passes the line feed at offset at, right after a carriage return.
  void PassLineFeed(std::size_t at) {
    ++begin_;
    // Its bit is the next one in the mask unless it opens the next block.
    if (at < block_ + LINE_END_BLOCK) ends_ &= ends_ - 1;
  }
  bool Refill();
  // The line ends of the block at offset block, those within the text only.
  std::uint64_t BlockEnds(std::size_t block) const {
    std::uint64_t ends = LineEndMask(buffer_.get() + block);
    std::size_t inText = end_ - block;
    return inText >= LINE_END_BLOCK ? ends : ends & ((std::uint64_t{1} << inText) - 1);
  }
  void NextBlock() {
    block_ += LINE_END_BLOCK;
    ends_ = BlockEnds(block_);
    // The line feed of a CR LF pair split between the blocks went with its
    // carriage return.
    if (begin_ > block_) ends_ &= ends_ - 1;
  }
  std::size_t TakeLineEnd();
  void PassLineEnd(std::size_t stop);
  bool ContinueAcrossRefills();

  InputFile& file_;
  std::string_view path_;
  // capacity_ bytes of text and a block of zeros after the text, so that the
  // last block can be read whole.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;  // the next line starts here
  std::size_t end_ = 0;    // the end of the text in the buffer
  std::size_t block_ = 0;  // the block whose line ends ends_ holds
  // Its line ends not yet taken, one bit per byte; none before begin_ once a
  // line has been handed out, none once the text has ended.
  std::uint64_t ends_ = 0;
  bool atEnd_ = false;
  bool skipLineFeed_ = false;  // the last line ended with a carriage return
  std::array<char, MAX_LINE_LENGTH + LINE_PADDING> carried_{};
  std::size_t carriedLength_ = 0;
};

}  // namespace zorvand::platform
