#include "platform/line_reader.h"

#include <cstring>

namespace zorvand::platform {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CTRL_Z = '\x1A';

}  // namespace

LineReader::LineReader(InputFile& file, std::string_view pathForErrors, std::size_t bufferSize)
    : file_(file),
      path_(pathForErrors),
      buffer_(new char[std::max<std::size_t>(bufferSize, 1) + LINE_END_BLOCK]()),
      capacity_(std::max<std::size_t>(bufferSize, 1)) {}

bool LineReader::Refill() {
  begin_ = 0;
  end_ = file_.Read(std::span<char>(buffer_.get(), capacity_));
  // What lies after the text must not read as a line end.
  std::memset(buffer_.get() + end_, 0, LINE_END_BLOCK);
  block_ = 0;
  ends_ = BlockEnds(0);
  return end_ > 0;
}

// The first line end at or after begin_, taken out of the mask; end_ when
// the text in the buffer has none.
std::size_t LineReader::TakeLineEnd() {
  for (;;) {
    while (ends_ == 0) {
      if (block_ + LINE_END_BLOCK >= end_) return end_;
      NextBlock();
    }
    std::size_t at = block_ + static_cast<std::size_t>(std::countr_zero(ends_));
    ends_ &= ends_ - 1;
    // A line feed before begin_ belonged to the line end before it.
    if (at >= begin_) return at;
  }
}

// Moves past the line end at stop; a line feed right after a carriage
// return goes with it.
void LineReader::PassLineEnd(std::size_t stop) {
  begin_ = stop + 1;
  char end = buffer_[stop];
  if (end == CR) {
    if (begin_ == end_) {
      skipLineFeed_ = true;  // the line feed, if any, comes with the next read
    } else if (buffer_[begin_] == LF) {
      PassLineFeed(stop + 1);
    }
  } else if (end == CTRL_Z) {
    Finish();
  }
}

// Nothing more is handed out: the text at hand is dropped, so that Next
// finds no line end in it.
bool LineReader::Finish() {
  atEnd_ = true;
  begin_ = end_ = block_ = 0;
  ends_ = 0;
  return false;
}

bool LineReader::NextSlowly(std::string_view& line) {
  if (atEnd_) return false;
  if (begin_ == end_ && !Refill()) return Finish();
  if (skipLineFeed_) {
    skipLineFeed_ = false;
    if (buffer_[begin_] == LF && ++begin_ == end_ && !Refill()) return Finish();
  }
  if (buffer_[begin_] == CTRL_Z) return Finish();

  const char* start = buffer_.get() + begin_;
  std::size_t stop = TakeLineEnd();
  if (stop == end_) {
    // The line runs past the buffer: keep its first characters aside.
    carriedLength_ = std::min<std::size_t>(stop - begin_, MAX_LINE_LENGTH);
    std::memcpy(carried_.data(), start, carriedLength_);
    bool ended = ContinueAcrossRefills();
    line = std::string_view(carried_.data(), carriedLength_);
    if (!ended) Finish();  // the file ended inside this last line
    return true;
  }
  line = std::string_view(start, std::min<std::size_t>(stop - begin_, MAX_LINE_LENGTH));
  PassLineEnd(stop);
  return true;
}

// Reads on until the end of the carried line; returns false if the file
// ends first.
bool LineReader::ContinueAcrossRefills() {
  while (Refill()) {
    std::size_t stop = TakeLineEnd();
    std::size_t take = std::min<std::size_t>(stop, MAX_LINE_LENGTH - carriedLength_);
    std::memcpy(carried_.data() + carriedLength_, buffer_.get(), take);
    carriedLength_ += take;
    if (stop != end_) {
      PassLineEnd(stop);
      return true;
    }
  }
  return false;
}

}  // namespace zorvand::platform
