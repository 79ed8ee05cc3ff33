// Reads a DOS text file line by line, the way the BBS's own tools do: a line
// ends at a carriage return (a line feed right after it belongs to the line
// end) or at a lone line feed. Only the first MAX_LINE_LENGTH characters of a
// line are handed out; the rest of a longer line is passed over.
//
// A Ctrl-Z after which the file holds nothing but Ctrl-Z, carriage returns
// and line feeds ends the text, as a DOS tool ends its files: the line it
// stands in ends there. Any other Ctrl-Z is text, so that one stray byte in
// a log cannot hide every line after it, with one exception: the Ctrl-Z
// bytes that open a line are left out of it, as where a DOS tool ended a
// file with CR LF and Ctrl-Z and another program appended lines after it.
// Whether only line ends follow is looked at only when a Ctrl-Z is met,
// first in the buffer, then in the file past it (ReadAt), and a stretch
// found to go on is not looked at again: however many Ctrl-Z bytes a file
// holds, a look reads no more than the line ends after one and 4 KB past
// them, which the reader then reads again in turn. Lines without a Ctrl-Z
// take the path they took when every Ctrl-Z ended the text: a daily run
// over a FrontDoor log of 30 MB took 81.50 M instructions, against 81.49 M
// before (bench/count_instructions.sh).
//
// The reader streams through a fixed buffer, so memory stays the same
// whatever the size of the file, and it allocates nothing per line. It finds
// the line ends of all it has read at once, as a mask for each 64 bytes
// (platform/line_ends.h), and hands out the ones of a block from its mask,
// so a short line costs a few instructions.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/line_ends.h"
#include "platform/platform.h"
#include "platform/tuning.h"

namespace zorvand::platform {

inline constexpr std::size_t MAX_LINE_LENGTH = 255;
// Every line handed out is followed by at least this many readable bytes,
// of any value, so that a reader of the line may load whole blocks of it.
inline constexpr std::size_t LINE_PADDING = LINE_END_BLOCK;

class LineReader {
 public:
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = 256 * 1024;

  // tuning chooses the form of the search for line ends (one that CanRun).
  // file must stand at its start (ReadAt's offset 0) and CanReadAt: the
  // reader looks past what it has read where a Ctrl-Z may end the text.
  LineReader(InputFile& file, std::string_view pathForErrors,
             std::size_t bufferSize = DEFAULT_BUFFER_SIZE, Tuning tuning = BestTuning());

  // Hands out the next line without its line end. Returns false at the end
  // of the text: nothing left, or a Ctrl-Z that ends it next. The view
  // stays valid until the next call, and LINE_PADDING readable bytes follow
  // it. Read failures throw IoError.
  bool Next(std::string_view& line) {
    return TakeFromBlocks(buffer_.get(), masks_.get(), cursor_, line) || NextSlowly(line);
  }

  // Whether the text ended at a Ctrl-Z rather than at the end of the file.
  bool EndedAtCtrlZ() const { return endedAtCtrlZ_; }
  // Where the text ended, once Next has returned false: the Ctrl-Z that
  // ended it, or the end of the file as the reader found it.
  std::uint64_t TextEnd() const { return textEnd_; }

  // Where in the file the line just handed out starts (after the Ctrl-Z
  // bytes that open it, which a reading that starts there passes over
  // alike), while it is valid; a visit of ForEachLine may ask this of its
  // line. A line starts after a line end, never between a carriage return
  // and its line feed.
  std::uint64_t OffsetOf(std::string_view line) const {
    if (line.data() == carried_.data()) return carriedAt_;
    return bufferAt_ + static_cast<std::uint64_t>(line.data() - buffer_.get());
  }

  // Calls visit(line) for every line in turn, as Next hands them out. The
  // loop keeps its place in local variables, so that the processor keeps it
  // in registers across the work on each line; visit must not use the
  // reader.
  template <typename Visit>
  void ForEachLine(Visit visit) {
    std::string_view line;
    for (;;) {
      Cursor at = cursor_;
      const char* text = buffer_.get();
      const std::uint64_t* masks = masks_.get();
      while (TakeFromBlocks(text, masks, at, line)) visit(line);
      cursor_ = at;
      if (!NextSlowly(line)) return;
      visit(line);
    }
  }

 private:
  // A carriage return and a line feed as two bytes read as one number.
  static constexpr std::uint16_t CR_LF =
      std::endian::native == std::endian::little ? 0x0A0D : 0x0D0A;

  // The place of the reader in the text at hand.
  struct Cursor {
    std::size_t Begin = 0;  // the next line starts here
    std::size_t End = 0;    // the end of the text in the buffer
    std::size_t Block = 0;  // the block whose line ends Ends holds
    // Its line ends not yet taken, one bit per byte, with the other bytes
    // that LineEndMask marks; none before Begin once a line has been handed
    // out, none once the text has ended.
    std::uint64_t Ends = 0;
  };

  // Most lines end within the text at hand, at a line feed or at a carriage
  // return that is not the last byte read: those are handed out here,
  // everything else by NextSlowly. Returns whether line was set.
  static bool TakeFromBlocks(const char* text, const std::uint64_t* masks, Cursor& at,
                             std::string_view& line) {
    std::size_t stop;
    char end;
    for (;;) {
      StepIfSpent(masks, at);
      while (at.Ends == 0 && at.Block + LINE_END_BLOCK < at.End) NextBlock(masks, at);
      if (at.Ends == 0) return false;
      int bit = std::countr_zero(at.Ends);
      stop = at.Block + static_cast<std::size_t>(bit);
      if (IsCrLf(text + stop)) {
        // The usual end of a line of a DOS text, both marks at once: the line
        // feed's is the next bit, or else the first of the next block, which
        // NextBlock passes over. The zeros after the text are no line feed,
        // so the carriage return is not the last byte read.
        at.Ends &= ~(std::uint64_t{3} << bit);
        line = std::string_view(text + at.Begin, std::min(stop - at.Begin, MAX_LINE_LENGTH));
        at.Begin = stop + 2;
        return true;
      }
      end = text[stop];
      if (end == '\n' || (end == '\r' && stop + 1 < at.End)) break;
      // A Ctrl-Z may end the text or be a character of the line: NextSlowly
      // tells which.
      if (end == '\r' || end == '\x1A') return false;
      at.Ends &= at.Ends - 1;  // another control character, part of the line
    }
    at.Ends &= at.Ends - 1;
    line = std::string_view(text + at.Begin, std::min(stop - at.Begin, MAX_LINE_LENGTH));
    at.Begin = stop + 1;
    if (end == '\r' && text[at.Begin] == '\n') PassLineFeed(at);
    return true;
  }
  static bool IsCrLf(const char* pair) {
    std::uint16_t both;
    std::memcpy(&both, pair, 2);
    return both == CR_LF;
  }
  // Passes the line feed at Begin, right after a carriage return.
  static void PassLineFeed(Cursor& at) {
    // Its bit is the next one in the mask unless it opens the next block.
    if (at.Begin < at.Block + LINE_END_BLOCK) at.Ends &= at.Ends - 1;
    ++at.Begin;
  }
  // NextBlock without a branch, for the one step that a line of a log
  // takes past the end of a block more often than not: whether it does
  // follows the lengths of the lines and the processor cannot foresee it,
  // so a branch on it is mispredicted on about every other line. The next
  // mask is taken in any case (masks has one past the last block); it is
  // used only when the text goes on into that block.
  static void StepIfSpent(const std::uint64_t* masks, Cursor& at) {
    std::size_t next = at.Block + LINE_END_BLOCK;
    std::uint64_t ends = masks[next / LINE_END_BLOCK];
    ends &= ends - static_cast<std::uint64_t>(at.Begin > next);
    std::uint64_t step =
        std::uint64_t{0} - static_cast<std::uint64_t>((at.Ends == 0) & (next < at.End));
    at.Ends = (ends & step) | (at.Ends & ~step);
    at.Block += LINE_END_BLOCK & step;
  }
  static void NextBlock(const std::uint64_t* masks, Cursor& at) {
    at.Block += LINE_END_BLOCK;
    at.Ends = masks[at.Block / LINE_END_BLOCK];
    // The line feed of a CR LF pair split between the blocks went with its
    // carriage return.
    if (at.Begin > at.Block) at.Ends &= at.Ends - 1;
  }

  bool NextSlowly(std::string_view& line);
  bool PassLineStart();
  bool EndsTextAt(std::size_t stop);
  bool OnlyLineEndsPastBuffer();
  bool Finish();
  bool Refill();
  std::size_t TakeLineEnd();
  void PassLineEnd(std::size_t stop);
  bool ContinueAcrossRefills();

  InputFile& file_;
  std::string_view path_;
  // capacity_ bytes of text and a block of zeros after the text, so that the
  // last block can be read whole.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  // The line ends of the text in the buffer, one mask for each block, and
  // one past the last.
  std::unique_ptr<std::uint64_t[]> masks_;
  Tuning tuning_;
  Cursor cursor_;
  std::uint64_t bufferAt_ = 0;  // where the buffer's text starts in the file
  // No Ctrl-Z before this place in the file ends the text: a character
  // other than a line end stands here.
  std::uint64_t textGoesOnTo_ = 0;
  bool atEnd_ = false;
  bool skipLineFeed_ = false;  // the last line ended with a carriage return
  bool endedAtCtrlZ_ = false;
  std::uint64_t textEnd_ = 0;
  std::array<char, MAX_LINE_LENGTH + LINE_PADDING> carried_{};
  std::size_t carriedLength_ = 0;
  std::uint64_t carriedAt_ = 0;  // where the carried line starts in the file
};

}  // namespace zorvand::platform
