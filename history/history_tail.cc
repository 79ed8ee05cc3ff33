#include "history/history_tail.h"

#include <algorithm>
#include <cstring>

#include "core/calendar.h"

namespace zorvand::history {
namespace {

constexpr std::uint64_t FIRST_BLOCK = 64 * 1024;
constexpr std::uint64_t LARGEST_BLOCK = 8 * 1024 * 1024;
constexpr std::size_t DATE_LENGTH = 10;

// The held bytes read as a file.
class HeldFile final : public platform::InputFile {
 public:
  explicit HeldFile(const HeldTail& tail) : tail_(tail), at_(tail.Begin()) {}

  std::size_t Read(std::span<char> buffer) override {
    std::size_t got = tail_.ReadAt(at_, buffer);
    at_ += got;
    return got;
  }
  void Seek(std::uint64_t offset) override { at_ = offset; }
  bool CanReadAt() const override { return true; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    return tail_.ReadAt(offset, buffer);
  }

 private:
  const HeldTail& tail_;
  std::uint64_t at_;
};

// The day of the line that starts at `at`, or nothing when no date starts
// it.
std::optional<std::int64_t> DayAt(const HeldTail& tail, std::uint64_t at) {
  char text[DATE_LENGTH];
  if (tail.ReadAt(at, text) != DATE_LENGTH) return std::nullopt;
  std::optional<core::Date> date = core::ReadIsoDate({text, DATE_LENGTH});
  if (!date) return std::nullopt;
  return core::DayCount(*date);
}

// The start of the line after the one that holds `at`, or the end.
std::uint64_t NextLineStart(const HeldTail& tail, std::uint64_t at) {
  return tail.AfterLineFeed(at);
}

// Lines this near are searched one by one.
constexpr std::uint64_t NEAR = 4096;

// The first line from `line` on dated `day` or later, or the end; nothing
// when a line starts with no date. The lines are in order of their days:
// the search halves the bytes between a line before the day and one on
// or after it, and reads a date at each step.
std::optional<std::uint64_t> FirstDatedFrom(const HeldTail& tail, std::uint64_t line,
                                            std::int64_t day) {
  if (line >= tail.End()) return tail.End();
  std::optional<std::int64_t> first = DayAt(tail, line);
  if (!first) return std::nullopt;
  if (*first >= day) return line;
  std::uint64_t before = line;       // a line dated before the day
  std::uint64_t after = tail.End();  // the end, or a line dated on the day or later
  while (after - before > NEAR) {
    std::uint64_t middle = NextLineStart(tail, before + (after - before) / 2);
    if (middle >= after) break;
    std::optional<std::int64_t> found = DayAt(tail, middle);
    if (!found) return std::nullopt;
    (*found >= day ? after : before) = middle;
  }
  for (line = NextLineStart(tail, before); line < after; line = NextLineStart(tail, line)) {
    std::optional<std::int64_t> found = DayAt(tail, line);
    if (!found) return std::nullopt;
    if (*found >= day) return line;
  }
  return after;
}

}  // namespace

std::size_t HeldTail::ReadAt(std::uint64_t offset, std::span<char> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size() && offset + done < end_) {
    std::uint64_t at = offset + done;
    // The blocks run from the end backwards.
    auto block =
        std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& b) { return b.Start <= at; });
    if (block == blocks_.end()) break;
    std::size_t from = static_cast<std::size_t>(at - block->Start);
    std::size_t count = std::min(buffer.size() - done, block->Bytes.size() - from);
    std::memcpy(buffer.data() + done, block->Bytes.data() + from, count);
    done += count;
  }
  return done;
}

std::uint64_t HeldTail::AfterLineFeed(std::uint64_t offset) const {
  // The blocks run from the end backwards: the one that holds offset, then
  // those after it.
  auto block = std::find_if(blocks_.begin(), blocks_.end(),
                            [&](const Block& b) { return b.Start <= offset; });
  while (block != blocks_.end() && offset < end_) {
    std::size_t from = static_cast<std::size_t>(offset - block->Start);
    if (const void* found =
            std::memchr(block->Bytes.data() + from, '\n', block->Bytes.size() - from)) {
      return block->Start +
             static_cast<std::uint64_t>(static_cast<const char*>(found) - block->Bytes.data()) + 1;
    }
    if (block == blocks_.begin()) break;
    --block;
    offset = block->Start;
  }
  return end_;
}

std::string HeldTail::Bytes(std::uint64_t from, std::uint64_t to) const {
  std::string bytes(static_cast<std::size_t>(to - from), '\0');
  bytes.resize(ReadAt(from, bytes));
  return bytes;
}

std::unique_ptr<platform::InputFile> HeldTail::Open() const {
  return std::make_unique<HeldFile>(*this);
}

void HeldTail::PutInFront(std::uint64_t from, std::string bytes) {
  begin_ = from;
  blocks_.push_back(Block{from, std::move(bytes)});
}

void HeldTail::StartAt(std::uint64_t end, std::string lastBytes) {
  blocks_.clear();
  end_ = end;
  begin_ = end - lastBytes.size();
  if (!lastBytes.empty()) blocks_.push_back(Block{begin_, std::move(lastBytes)});
}

std::optional<HistoryTail> ReadHistoryTail(platform::InputFile& file, std::uint64_t size,
                                           std::uint64_t rowsStart, std::int64_t firstDay,
                                           std::int64_t cutDay, std::uint64_t proofSize,
                                           std::string lastBytes) {
  HistoryTail tail;
  tail.Held.StartAt(size, std::move(lastBytes));
  std::uint64_t block = FIRST_BLOCK;
  std::optional<std::uint64_t> firstLine;
  for (;;) {
    const HeldTail& held = tail.Held;
    if (!firstLine) {
      // The first whole line held: after the first line end, unless every
      // row is held.
      std::uint64_t line =
          held.Begin() <= rowsStart ? rowsStart : NextLineStart(held, held.Begin());
      if (held.Begin() <= rowsStart || line < held.End()) {
        std::optional<std::int64_t> day =
            line < held.End() ? DayAt(held, line) : std::optional<std::int64_t>(firstDay);
        if (!day) return std::nullopt;
        if (held.Begin() <= rowsStart || *day < firstDay) {
          firstLine = FirstDatedFrom(held, line, firstDay);
          if (!firstLine) return std::nullopt;
          std::optional<std::uint64_t> cut = FirstDatedFrom(held, *firstLine, cutDay);
          if (!cut) return std::nullopt;
          tail.FirstLine = *firstLine;
          tail.CutAt = *cut;
        }
      }
    }
    if (firstLine) {
      std::uint64_t proofFrom = tail.CutAt > proofSize ? tail.CutAt - proofSize : 0;
      if (held.Begin() <= proofFrom) return tail;
    }
    if (held.Begin() == 0) return tail;
    std::uint64_t count = std::min(block, held.Begin());
    // Once the days are held, only what the proof still lacks.
    if (firstLine) {
      std::uint64_t proofFrom = tail.CutAt > proofSize ? tail.CutAt - proofSize : 0;
      count = held.Begin() - proofFrom;
    }
    std::uint64_t from = held.Begin() - count;
    std::string bytes(static_cast<std::size_t>(count), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
      std::size_t got = file.ReadAt(from + done, {bytes.data() + done, bytes.size() - done});
      if (got == 0) return std::nullopt;  // shorter than it was
      done += got;
    }
    tail.Held.PutInFront(from, std::move(bytes));
    block = std::min(block * 2, LARGEST_BLOCK);
  }
}

}  // namespace zorvand::history
