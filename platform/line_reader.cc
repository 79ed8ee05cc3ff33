#include "platform/line_reader.h"

#include <array>
#include <cstring>

namespace zorvand::platform {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CTRL_Z = '\x1A';

// What may follow a Ctrl-Z that ends a text.
bool EndsALine(char c) { return c == CR || c == LF || c == CTRL_Z; }

}  // namespace

LineReader::LineReader(InputFile& file, std::string_view pathForErrors, std::size_t bufferSize,
                       Tuning tuning)
    : file_(file),
      path_(pathForErrors),
      buffer_(new char[std::max<std::size_t>(bufferSize, 1) + LINE_END_BLOCK]()),
      capacity_(std::max<std::size_t>(bufferSize, 1)),
      // A mask for each block the buffer can hold, and one past the last,
      // which StepIfSpent reads whether the text goes on there or not.
      masks_(new std::uint64_t[capacity_ / LINE_END_BLOCK + 2]()),
      tuning_(CanRun(tuning) ? tuning : Tuning::Plain) {}

bool LineReader::Refill() {
  Cursor& at = cursor_;
  bufferAt_ += at.End;
  at.Begin = 0;
  at.End = file_.Read(std::span<char>(buffer_.get(), capacity_));
  // What lies after the text must not read as a line end.
  std::memset(buffer_.get() + at.End, 0, LINE_END_BLOCK);
  LineEndMasks(buffer_.get(), at.End, masks_.get(), tuning_);
  at.Block = 0;
  at.Ends = at.End > 0 ? masks_[0] : 0;
  if (at.End == 0) textEnd_ = bufferAt_;
  return at.End > 0;
}

// The first line end at or after Begin, taken out of the mask, or the
// Ctrl-Z that ends the text; End when the text in the buffer has none.
std::size_t LineReader::TakeLineEnd() {
  Cursor& at = cursor_;
  for (;;) {
    while (at.Ends == 0) {
      if (at.Block + LINE_END_BLOCK >= at.End) return at.End;
      NextBlock(masks_.get(), at);
    }
    std::size_t stop = at.Block + static_cast<std::size_t>(std::countr_zero(at.Ends));
    at.Ends &= at.Ends - 1;
    // A line feed before Begin belonged to the line end before it; the mask
    // marks other control characters too.
    if (stop < at.Begin) continue;
    char end = buffer_[stop];
    if (end == CR || end == LF || (end == CTRL_Z && EndsTextAt(stop))) return stop;
  }
}

// Whether the Ctrl-Z at stop ends the text: the file holds nothing after it
// but Ctrl-Z, CR and LF. Most often the next byte tells.
bool LineReader::EndsTextAt(std::size_t stop) {
  if (bufferAt_ + stop < textGoesOnTo_) return false;
  for (std::size_t next = stop + 1; next < cursor_.End; ++next) {
    if (!EndsALine(buffer_[next])) {
      textGoesOnTo_ = bufferAt_ + next;
      return false;
    }
  }
  return OnlyLineEndsPastBuffer();
}

// Whether the file holds only Ctrl-Z, CR and LF after the text in the
// buffer, read without moving the place that the next refill reads from.
bool LineReader::OnlyLineEndsPastBuffer() {
  std::array<char, 4096> chunk;
  std::uint64_t from = bufferAt_ + cursor_.End;
  while (std::size_t got = file_.ReadAt(from, chunk)) {
    for (std::size_t i = 0; i < got; ++i) {
      if (!EndsALine(chunk[i])) {
        textGoesOnTo_ = from + i;
        return false;
      }
    }
    from += got;
  }
  return true;
}

// Moves past the line end at stop; a line feed right after a carriage
// return goes with it.
void LineReader::PassLineEnd(std::size_t stop) {
  Cursor& at = cursor_;
  at.Begin = stop + 1;
  char end = buffer_[stop];
  if (end == CR) {
    if (at.Begin == at.End) {
      skipLineFeed_ = true;  // the line feed, if any, comes with the next read
    } else if (buffer_[at.Begin] == LF) {
      PassLineFeed(at);
    }
  } else if (end == CTRL_Z) {
    endedAtCtrlZ_ = true;
    textEnd_ = bufferAt_ + stop;
    Finish();
  }
}

// Nothing more is handed out: the text at hand is dropped, so that Next
// finds no line end in it.
bool LineReader::Finish() {
  atEnd_ = true;
  cursor_ = Cursor();
  return false;
}

// Moves Begin to where the next line's text starts, reading on as need be:
// past the line feed of a CR LF that a refill split, and past the Ctrl-Z
// bytes that open a line when the text goes on after them. Returns false
// at the end of the text.
bool LineReader::PassLineStart() {
  Cursor& at = cursor_;
  for (;;) {
    if (at.Begin == at.End && !Refill()) return false;
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (buffer_[at.Begin] == LF) {
        ++at.Begin;
        continue;
      }
    }
    if (buffer_[at.Begin] != CTRL_Z) return true;
    if (EndsTextAt(at.Begin)) {
      endedAtCtrlZ_ = true;
      textEnd_ = bufferAt_ + at.Begin;
      return false;
    }
    ++at.Begin;
  }
}

bool LineReader::NextSlowly(std::string_view& line) {
  Cursor& at = cursor_;
  if (atEnd_) return false;
  if (!PassLineStart()) return Finish();

  const char* start = buffer_.get() + at.Begin;
  std::size_t stop = TakeLineEnd();
  if (stop == at.End) {
    // The line runs past the buffer: keep its first characters aside.
    carriedAt_ = bufferAt_ + at.Begin;
    carriedLength_ = std::min<std::size_t>(stop - at.Begin, MAX_LINE_LENGTH);
    std::memcpy(carried_.data(), start, carriedLength_);
    bool ended = ContinueAcrossRefills();
    line = std::string_view(carried_.data(), carriedLength_);
    if (!ended) Finish();  // the file ended inside this last line
    return true;
  }
  line = std::string_view(start, std::min<std::size_t>(stop - at.Begin, MAX_LINE_LENGTH));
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
    if (stop != cursor_.End) {
      PassLineEnd(stop);
      return true;
    }
  }
  return false;
}

}  // namespace zorvand::platform
