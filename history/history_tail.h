// The last days of a history file as the run writes it, found from the end
// of the file: read backwards a block at a time, each block twice the one
// before, until a line dated before the first day wanted starts in what is
// held, so that a daily run reads its month and not the year before it.
// The bytes read are held in memory and read again from there, by the
// reader of the rows (history_reader.h) and by the proof of the cut.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zorvand::history {

// The bytes of a file from Begin() to its end, held as read.
class HeldTail {
 public:
  std::uint64_t Begin() const { return begin_; }
  std::uint64_t End() const { return end_; }
  // The bytes from `from` to `to`, which must lie from Begin() to End().
  std::string Bytes(std::uint64_t from, std::uint64_t to) const;
  // Places held bytes from `offset` on into buffer, as many as fit and are
  // held; 0 at End().
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) const;
  // Just after the first line feed from `offset` on, or End() when there is
  // none; offset must be held.
  std::uint64_t AfterLineFeed(std::uint64_t offset) const;
  // A file that reads the held bytes at the file's own offsets (Seek and
  // ReadAt take those), from Begin() on; it must not outlive this.
  std::unique_ptr<platform::InputFile> Open() const;

  // Puts bytes read from `from` in front of those held.
  void PutInFront(std::uint64_t from, std::string bytes);
  // Starts holding the bytes that end at the file's end `end`.
  void StartAt(std::uint64_t end, std::string lastBytes);

 private:
  struct Block {
    std::uint64_t Start = 0;
    std::string Bytes;
  };
  std::vector<Block> blocks_;  // the last block first, each before the one before it
  std::uint64_t begin_ = 0;
  std::uint64_t end_ = 0;
};

// What the tail holds for the run: where the lines of the days it wants
// start.
struct HistoryTail {
  HeldTail Held;
  // The first line dated firstDay or later, and the first dated cutDay or
  // later; either may be the end of the file.
  std::uint64_t FirstLine = 0;
  std::uint64_t CutAt = 0;
};

// Reads file, of `size` bytes whose rows start at rowsStart, from its end
// until it holds every line dated firstDay or later, and the proofSize
// bytes before the first line dated cutDay (no earlier than firstDay) or
// later, or every row. lastBytes, the file's last bytes, are read already.
// The dates are taken from where the lines start, as the run writes them;
// nothing when a line starts with no date (a file not as the run wrote
// it). A failed read throws IoError.
std::optional<HistoryTail> ReadHistoryTail(platform::InputFile& file, std::uint64_t size,
                                           std::uint64_t rowsStart, std::int64_t firstDay,
                                           std::int64_t cutDay, std::uint64_t proofSize,
                                           std::string lastBytes);

}  // namespace zorvand::history
