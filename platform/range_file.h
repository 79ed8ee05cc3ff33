// A part of a file read as a file of its own, through ReadAt, so that
// threads can each read a part of one log at once; and the search for the
// line starts where such parts begin and end.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>

#include "platform/platform.h"

namespace zorvand::platform {

class RangeFile final : public InputFile {
 public:
  // Up to the end of the file as reading finds it, not as it was opened.
  static constexpr std::uint64_t TO_THE_END = UINT64_MAX;

  // The bytes from begin up to end of file, which must CanReadAt. With a
  // failure, the read that reaches end throws it instead of ending the
  // part: a part whose end could not be found, as the read there failed,
  // fails there too.
  RangeFile(InputFile& file, std::uint64_t begin, std::uint64_t end,
            std::exception_ptr failureAtEnd = nullptr)
      : file_(file), begin_(begin), end_(end), at_(begin), failureAtEnd_(failureAtEnd) {}

  std::size_t Read(std::span<char> buffer) override;
  // Where the part starts in the file, and whether it runs to the end.
  std::uint64_t Begin() const { return begin_; }
  bool ToTheEnd() const { return end_ == TO_THE_END; }
  void Seek(std::uint64_t offset) override { at_ = begin_ + offset; }
  // The file's bytes from begin on at offset, past end too: a reader of the
  // part sees what follows it, as it must to tell whether a Ctrl-Z ends the
  // file's text.
  bool CanReadAt() const override { return true; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    return file_.ReadAt(begin_ + offset, buffer);
  }

 private:
  InputFile& file_;
  std::uint64_t begin_;
  std::uint64_t end_;
  std::uint64_t at_;
  std::exception_ptr failureAtEnd_;
};

// The offset right after the first line feed at or after from, or nothing
// when the file has none there. A line starts there whatever came before:
// a line feed ends a line, alone or after a carriage return. A failed read
// throws, with failedAt (when given) set to the offset it read from.
std::optional<std::uint64_t> AfterLineFeed(InputFile& file, std::uint64_t from,
                                           std::uint64_t* failedAt = nullptr);

}  // namespace zorvand::platform
