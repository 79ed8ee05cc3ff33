#include "platform/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zorvand::platform {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CTRL_Z = '\x1A';

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ULL;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

// Non-zero when some byte of word equals the byte that pattern repeats.
constexpr std::uint64_t HasByte(std::uint64_t word, std::uint64_t pattern) {
  std::uint64_t x = word ^ pattern;
  return (x - EVERY_BYTE) & ~x & HIGH_BITS;
}

}  // namespace

const char* FindLineEnd(const char* begin, const char* end) {
  const char* p = begin;
  // Eight bytes at a time until a word holds one of the three line ends.
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (HasByte(word, EVERY_BYTE * CR) | HasByte(word, EVERY_BYTE * LF) |
        HasByte(word, EVERY_BYTE * CTRL_Z)) {
      break;
    }
    p += 8;
  }
  while (p < end && *p != CR && *p != LF && *p != CTRL_Z) ++p;
  return p;
}

LineReader::LineReader(InputFile& file, std::string_view pathForErrors, std::size_t bufferSize)
    : file_(file),
      path_(pathForErrors),
      buffer_(new char[std::max<std::size_t>(bufferSize, 1)]),
      capacity_(std::max<std::size_t>(bufferSize, 1)) {}

bool LineReader::Refill() {
  begin_ = 0;
  end_ = file_.Read(std::span<char>(buffer_.get(), capacity_));
  return end_ > 0;
}

bool LineReader::Next(std::string_view& line) {
  if (atEnd_) return false;
  if (begin_ == end_ && !Refill()) return (atEnd_ = true, false);
  if (skipLineFeed_) {
    skipLineFeed_ = false;
    if (buffer_[begin_] == LF && ++begin_ == end_ && !Refill()) return (atEnd_ = true, false);
  }
  if (buffer_[begin_] == CTRL_Z) return (atEnd_ = true, false);

  const char* start = buffer_.get() + begin_;
  const char* stop = FindLineEnd(start, buffer_.get() + end_);
  if (stop == buffer_.get() + end_) {
    // The line runs past the buffer: keep its first characters aside.
    carriedLength_ = std::min<std::size_t>(stop - start, MAX_LINE_LENGTH);
    std::memcpy(carried_.data(), start, carriedLength_);
    bool ended = ContinueAcrossRefills();
    line = std::string_view(carried_.data(), carriedLength_);
    if (!ended) atEnd_ = true;  // the file ended inside this last line
    return true;
  }
  line = std::string_view(start, std::min<std::size_t>(stop - start, MAX_LINE_LENGTH));
  begin_ = stop - buffer_.get() + 1;
  if (*stop == CR) skipLineFeed_ = true;
  if (*stop == CTRL_Z) atEnd_ = true;
  return true;
}

// Reads on until the end of the carried line; returns false if the file
// ends first.
bool LineReader::ContinueAcrossRefills() {
  while (Refill()) {
    const char* start = buffer_.get();
    const char* stop = FindLineEnd(start, start + end_);
    std::size_t room = MAX_LINE_LENGTH - carriedLength_;
    std::size_t take = std::min<std::size_t>(stop - start, room);
    std::memcpy(carried_.data() + carriedLength_, start, take);
    carriedLength_ += take;
    if (stop != start + end_) {
      begin_ = stop - start + 1;
      if (*stop == CR) skipLineFeed_ = true;
      if (*stop == CTRL_Z) atEnd_ = true;
      return true;
    }
  }
  return false;
}

}  // namespace zorvand::platform
