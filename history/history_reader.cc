// The window holds the lines not yet read and what follows them; a line is
// read only once the window holds all of it, which is so when its end lies
// before the window's end, or the file has nothing more. Anything less is
// read again after more of the file is in the window.
#include "history/history_reader.h"

#include <algorithm>
#include <cstring>

#include "core/calendar.h"
#include "history/csv_records.h"
#include "history/written_line.h"

namespace zorvand::history {

// Start, Text and AsWritten get the values of a row with no line in a file; ReadFully sets them
// again after calling this.
void ShowRow(const core::HistoryRow& row, RowLine& line) {
  line.Date = row.Date;
  line.DoorPlace = row.DoorPlace;
  line.DoorName = row.DoorName;
  line.CallerName = row.CallerName;
  line.Entries = row.Entries;
  line.Visits = row.Visits;
  line.Minutes = row.Minutes;
  line.Start = 0;
  line.Text = {};
  line.AsWritten = false;
}

// A window of 0 would make the first read ask for no bytes and be taken for the end of the file,
// hence at least 1. A header is looked for at offset 0 only, as a reading from further on starts
// at a row.
HistoryReader::HistoryReader(platform::InputFile& file, std::uint64_t offset, int line,
                             bool fromHeader, std::size_t window)
    : file_(file),
      windowSize_(std::max<std::size_t>(window, 1)),
      windowStart_(offset),
      line_(line),
      fromHeader_(fromHeader && offset == 0) {
  file_.Seek(offset);
}

// Brings more of the file in behind the unread bytes, and returns false once there is no more. It
// may move or reallocate the window and sets at_ back to 0, so views into the window taken before
// the call must not be used after it.
bool HistoryReader::Fill() {
  if (end_) return false;
  // windowStart_ grows by what at_ loses, so their sum stays the file offset of the next unread
  // byte.
  if (at_ > 0) {
    std::memmove(window_.data(), window_.data() + at_, used_ - at_);
    used_ -= at_;
    windowStart_ += at_;
    at_ = 0;
  }
  // Full at this point means that the unread bytes take up the whole window, so a longer line
  // needs a larger one. It also keeps the read below from asking for no bytes, which would look
  // like the end.
  if (used_ == window_.size()) window_.resize(window_.empty() ? windowSize_ : window_.size() * 2);
  std::size_t got = file_.Read({window_.data() + used_, window_.size() - used_});
  if (got == 0) {
    end_ = true;
    return false;
  }
  used_ += got;
  return true;
}

// False means that fault_ is set. An empty file is no fault and returns true.
bool HistoryReader::ReadHeader() {
  // A read may bring fewer bytes than the mark has, so this goes on until it can be told or the
  // file ends.
  while (used_ < csv_parts::BYTE_ORDER_MARK.size() && Fill()) {
  }
  if (Window().starts_with(csv_parts::BYTE_ORDER_MARK)) {
    at_ = csv_parts::BYTE_ORDER_MARK.size();
    passedOver_ = true;
  }
  for (;;) {
    if (at_ == used_ && !Fill()) return true;  // no line at all: an empty history
    if (SkipEmptyLine()) continue;
    CsvRecords records(Window());
    records.SkipTo(at_, line_);
    records.Next(fields_);
    // A record that touches the window's end may be cut short, and a fault in it may come from the
    // cut alone. So it is read again after a Fill before its fault counts.
    if (!end_ && records.Offset() >= used_) {
      Fill();
      continue;
    }
    if (!records.Fault().empty() || !csv_parts::IsHeader(fields_)) {
      fault_ = HistoryFault{records.RecordLine(), csv_parts::HeaderFault()};
      return false;
    }
    std::string_view header = Window().substr(at_, records.Offset() - at_);
    // The last byte left out is the LF. A header ended by CR LF keeps its CR here and so counts as
    // different.
    if (header.substr(0, header.size() - 1) != HISTORY_HEADER) passedOver_ = true;
    at_ = records.Offset();
    line_ = records.NextLine();
    return true;
  }
}

// Needs an unread byte at at_, which both callers make sure of. True means look again from at_,
// whether a line was passed or the window was filled.
bool HistoryReader::SkipEmptyLine() {
  // A CR at the end of the window may be the start of a CR LF.
  if (window_[at_] == '\r' && at_ + 1 == used_ && !end_) {
    // If nothing more comes, end_ is now set, and the next round judges the CR as it stands.
    Fill();
    return true;
  }
  std::size_t length = csv_parts::EmptyLineLength(Window(), at_);
  if (length == 0) return false;
  at_ += length;
  ++line_;
  passedOver_ = true;
  return true;
}

// On false at_ and line_ are unmoved, so ReadFully starts at the same line.
bool HistoryReader::ReadQuickly(RowLine& row) {
  WrittenLine quick;
  if (!ReadWrittenLine(Window(), at_, quick)) return false;
  if (!haveLastDate_ || std::string_view(lastDateText_, sizeof lastDateText_) != quick.DateText) {
    std::optional<core::Date> date = core::ReadIsoDate(quick.DateText);
    // The date is written out again and compared, so a text that can be read but is not in the
    // writer's form goes to the full reader.
    if (!date || core::IsoDateText(*date) != quick.DateText) return false;
    // Copied rather than kept as a view, as the next Fill may move the window's bytes.
    std::copy(quick.DateText.begin(), quick.DateText.end(), lastDateText_);
    lastDate_ = *date;
    haveLastDate_ = true;
  }
  row.Date = lastDate_;
  row.DoorPlace = quick.DoorPlace;
  row.DoorName = quick.DoorName;
  row.CallerName = quick.CallerName;
  row.Entries = quick.Entries;
  row.Visits = quick.Visits;
  row.Minutes = quick.Minutes;
  row.Start = windowStart_ + at_;
  row.Text = Window().substr(at_, quick.End - at_);
  row.AsWritten = true;
  at_ = quick.End;
  ++line_;
  return true;
}

// False has two meanings: with done set there is a fault, and without it the window was filled and
// the line must be tried again.
bool HistoryReader::ReadFully(RowLine& row, bool& done) {
  CsvRecords records(Window());
  records.SkipTo(at_, line_);
  records.Next(fields_);
  if (!end_ && records.Offset() >= used_) {
    Fill();
    return false;
  }
  done = true;
  if (!records.Fault().empty()) {
    fault_ = HistoryFault{records.RecordLine(), records.Fault()};
    return false;
  }
  std::string fault = csv_parts::ReadRow(fields_, fullRow_);
  if (!fault.empty()) {
    fault_ = HistoryFault{records.RecordLine(), fault};
    return false;
  }
  written_.clear();
  csv_parts::AppendRowLine(written_, fullRow_);
  ShowRow(fullRow_, row);
  row.Start = windowStart_ + at_;
  row.Text = Window().substr(at_, records.Offset() - at_);
  // Writing the row out anew and comparing bytes catches every difference in form, such as
  // needless quotes or a missing LF.
  row.AsWritten = row.Text == written_;
  at_ = records.Offset();
  // Taken from the reader, not counted up by one, as a quoted field can hold line breaks.
  line_ = records.NextLine();
  return true;
}

// False means the end or a fault, and Fault() tells which. After a fault each further call returns
// false.
bool HistoryReader::Next(RowLine& row) {
  if (fault_) return false;
  if (fromHeader_) {
    fromHeader_ = false;
    if (!ReadHeader()) return false;
  }
  for (;;) {
    if (at_ == used_ && !Fill()) return false;
    if (SkipEmptyLine()) continue;
    // The quick way comes first, and whatever it refuses, a line cut by the window's end included,
    // falls to ReadFully, which may just fill the window and go round again.
    if (ReadQuickly(row)) return true;
    bool done = false;
    if (ReadFully(row, done)) return true;
    if (done) return false;
  }
}

// Reads every row up to the end or the first fault and drops them, as only the fault is wanted.
std::optional<HistoryFault> CheckHistoryFile(platform::InputFile& file) {
  HistoryReader reader(file, 0, 1, /*fromHeader=*/true);
  RowLine row;
  while (reader.Next(row)) {
  }
  return reader.Fault();
}

}  // namespace zorvand::history
