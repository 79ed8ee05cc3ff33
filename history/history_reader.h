// The history file read a line at a time, from its start or from any line
// in it, through a window of a megabyte that moves along the file, so that
// a history of any length is read in the same small memory. Every line is
// checked as it is read, the quick way where it can be (written_line.h)
// and the full way where not (history_csv.h), so that the reader refuses
// exactly the texts that ParseHistory refuses, with the same fault on the
// same line, and reads the same rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history_table.h"
#include "history/history_csv.h"
#include "platform/platform.h"

namespace zorvand::history {

// A row as the reader hands it out. The views hold until the next row is
// read.
struct RowLine {
  core::Date Date;
  int DoorPlace = 0;
  std::string_view DoorName;    // code page 437, as core::HistoryName makes it
  std::string_view CallerName;  // the same
  std::uint64_t Entries = 0;
  std::uint64_t Visits = 0;
  std::uint64_t Minutes = 0;
  std::uint64_t Start = 0;  // where its line starts in the file
  std::string_view Text;    // the line, its line end included
  // The line is exactly the one the run writes for the row (FormatHistory).
  bool AsWritten = false;
};

// A row held in memory shown as a line of no file: its fields, viewed,
// and no text.
void ShowRow(const core::HistoryRow& row, RowLine& line);

// Rows one after another: a file's, or rows already in order.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next row; false at the end, or at a fault of a source that has them.
  virtual bool Next(RowLine& row) = 0;
};

class HistoryReader final : public RowSource {
 public:
  static constexpr std::size_t WINDOW = 1024 * 1024;

  // Reads file from `offset`, the start of a line, which is line number
  // `line` (0 where the number is not known). From offset 0 with
  // `fromHeader`, the text is read as a whole history is: a UTF-8 byte
  // order mark, empty lines and the header line before the rows, and an
  // empty text is an empty history. The window starts at `window` bytes
  // (smaller ones serve the tests). A failed read throws IoError.
  HistoryReader(platform::InputFile& file, std::uint64_t offset, int line, bool fromHeader,
                std::size_t window = WINDOW);

  bool Next(RowLine& row) override;

  // Why the text cannot be read, once Next has returned false at a fault.
  const std::optional<HistoryFault>& Fault() const { return fault_; }
  // Where the next line starts in the file.
  std::uint64_t Offset() const { return windowStart_ + at_; }
  // Whether the text held something the run never writes before its rows
  // or between them: a byte order mark, an empty line, a header in other
  // letters.
  bool PassedOverMore() const { return passedOver_; }

 private:
  // Reads more of the file behind what is left to read, moving that to the
  // front of the window and widening it when it fills the window; false,
  // and at the end, when the file has nothing more.
  bool Fill();
  std::string_view Window() const { return {window_.data(), used_}; }
  // Passes over a byte order mark, empty lines and the header line.
  bool ReadHeader();
  // Passes over an empty line at the reading place; false when there is
  // none there (nor could be, as far as the window shows).
  bool SkipEmptyLine();
  bool ReadQuickly(RowLine& row);
  // The full reader on a line; false when the window held too little of
  // it to tell, after reading more.
  bool ReadFully(RowLine& row, bool& done);

  platform::InputFile& file_;
  std::size_t windowSize_;
  std::string window_;
  std::uint64_t windowStart_ = 0;  // the file offset of window_[0]
  std::size_t used_ = 0;
  std::size_t at_ = 0;
  bool end_ = false;
  int line_ = 0;
  bool fromHeader_ = false;
  bool passedOver_ = false;
  std::optional<HistoryFault> fault_;
  // The last date read the quick way, which the next lines mostly share.
  char lastDateText_[10] = {};
  core::Date lastDate_;
  bool haveLastDate_ = false;
  std::vector<std::string> fields_;
  core::HistoryRow fullRow_;
  std::string written_;
};

// Checks a whole history file without a run: the fault of the first line
// that a run refuses, or nothing when every line reads. A failed read
// throws IoError.
std::optional<HistoryFault> CheckHistoryFile(platform::InputFile& file);

}  // namespace zorvand::history
