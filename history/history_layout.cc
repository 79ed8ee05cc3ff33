// One pass over the lines: each is read the quick way when it can be
// (written_line.h) and the full way when not, so that the faults are the
// full reader's; the order, the day starts and the door names are noted
// from whichever read it.
#include "history/history_layout.h"

#include <algorithm>

#include "core/calendar.h"
#include "history/csv_records.h"
#include "history/written_line.h"

namespace zorvand::history {
namespace {

// What the layout needs of one row, however it was read.
struct RowFacts {
  core::Date Date;
  int DoorPlace = 0;
  std::string_view CallerName;     // code page 437
  std::string_view DoorNameField;  // as the line holds it
  std::size_t Start = 0;
  bool AsWritten = true;
  // Whether CallerName lies in the text, and so outlives the next line (a
  // name the full reader converted does not).
  bool CallerInText = true;
};

class LayoutNotes {
 public:
  explicit LayoutNotes(HistoryLayout& layout) : layout_(layout) {}

  void Note(const RowFacts& row) {
    if (!row.AsWritten) layout_.AsWritten = false;
    NoteOrder(row);
    NoteName(row);
  }

 private:
  void NoteOrder(const RowFacts& row) {
    if (!layout_.AsWritten) return;
    if (first_ || row.Date != date_) {
      if (!first_ && row.Date < date_) {
        layout_.AsWritten = false;
        return;
      }
      layout_.DayStarts.push_back({core::DayCount(row.Date), row.Start});
    } else if (row.DoorPlace < place_ || (row.DoorPlace == place_ && row.CallerName <= caller_)) {
      layout_.AsWritten = false;
      return;
    }
    first_ = false;
    date_ = row.Date;
    place_ = row.DoorPlace;
    if (row.CallerInText) {
      caller_ = row.CallerName;
    } else {
      convertedCaller_.assign(row.CallerName);
      caller_ = convertedCaller_;
    }
  }

  void NoteName(const RowFacts& row) {
    PlaceNameField& name = layout_.DoorNames[row.DoorPlace];
    if (!name.Seen) {
      name.Seen = true;
      name.Field.assign(row.DoorNameField);
    } else if (!name.Mixed && name.Field != row.DoorNameField) {
      name.Mixed = true;
    }
  }

  HistoryLayout& layout_;
  bool first_ = true;
  core::Date date_;
  int place_ = 0;
  std::string_view caller_;  // the last row's, in the text or convertedCaller_
  std::string convertedCaller_;
};

// The date of a line read the quick way, or none when its text is not the
// writer's form of a real date; the last one is kept, as a file has some
// hundreds of lines a day.
class QuickDates {
 public:
  std::optional<core::Date> Read(std::string_view text) {
    if (text == lastText_) return lastDate_;
    std::optional<core::Date> date = core::ReadIsoDate(text);
    if (!date || core::IsoDateText(*date) != text) return std::nullopt;
    lastText_ = text;
    lastDate_ = *date;
    return date;
  }

 private:
  std::string_view lastText_;
  core::Date lastDate_;
};

}  // namespace

std::optional<HistoryFault> ReadHistoryLayout(std::string_view text, HistoryLayout& layout) {
  layout = HistoryLayout{};
  std::size_t at =
      text.starts_with(csv_parts::BYTE_ORDER_MARK) ? csv_parts::BYTE_ORDER_MARK.size() : 0;
  CsvRecords records(text);
  records.SkipTo(at, 1);
  std::vector<std::string> fields;
  csv_parts::SkipEmptyLines(text, records);
  if (!records.Next(fields)) {
    layout.RowsStart = text.size();
    return std::nullopt;
  }
  if (!records.Fault().empty() || !csv_parts::IsHeader(fields)) {
    return HistoryFault{records.RecordLine(), csv_parts::HeaderFault()};
  }
  at = records.Offset();
  int line = records.NextLine();
  layout.RowsStart = at;
  LayoutNotes notes(layout);
  QuickDates dates;
  core::HistoryRow row;
  std::string written;
  std::string nameField;
  while (at < text.size()) {
    // The writer writes no empty line: a file with one is written anew.
    if (std::size_t empty = csv_parts::EmptyLineLength(text, at)) {
      layout.AsWritten = false;
      at += empty;
      ++line;
      continue;
    }
    WrittenLine quick;
    std::optional<core::Date> date;
    if (ReadWrittenLine(text, at, quick) && (date = dates.Read(quick.DateText))) {
      notes.Note({*date, quick.DoorPlace, quick.CallerName, quick.DoorName, at, true});
      at = quick.End;
      ++line;
      continue;
    }
    records.SkipTo(at, line);
    records.Next(fields);
    if (!records.Fault().empty()) return HistoryFault{records.RecordLine(), records.Fault()};
    std::string fault = csv_parts::ReadRow(fields, row);
    if (!fault.empty()) return HistoryFault{records.RecordLine(), fault};
    written.clear();
    csv_parts::AppendRowLine(written, row);
    nameField = csv_parts::NameField(row.DoorName);
    bool asWritten = text.substr(at, records.Offset() - at) == written;
    notes.Note({row.Date, row.DoorPlace, row.CallerName, nameField, at, asWritten,
                /*CallerInText=*/false});
    at = records.Offset();
    line = records.NextLine();
  }
  return std::nullopt;
}

void ReadHistoryRowsFrom(std::string_view text, std::size_t offset, core::HistoryTable& table) {
  CsvRecords records(text);
  QuickDates dates;
  std::vector<std::string> fields;
  std::size_t at = offset;
  while (at < text.size()) {
    if (std::size_t empty = csv_parts::EmptyLineLength(text, at)) {
      at += empty;
      continue;
    }
    WrittenLine quick;
    std::optional<core::Date> date;
    core::HistoryRow& row = table.Rows.emplace_back();
    if (ReadWrittenLine(text, at, quick) && (date = dates.Read(quick.DateText))) {
      row = {*date,
             quick.DoorPlace,
             std::string(quick.DoorName),
             std::string(quick.CallerName),
             quick.Entries,
             quick.Visits,
             quick.Minutes};
      at = quick.End;
      continue;
    }
    records.SkipTo(at, 1);
    records.Next(fields);
    csv_parts::ReadRow(fields, row);
    at = records.Offset();
  }
}

std::size_t OffsetOfDay(const HistoryLayout& layout, std::size_t textSize, std::int64_t day) {
  auto start = std::lower_bound(
      layout.DayStarts.begin(), layout.DayStarts.end(), day,
      [](const HistoryDayStart& start, std::int64_t wanted) { return start.Day < wanted; });
  return start == layout.DayStarts.end() ? textSize : start->Offset;
}

}  // namespace zorvand::history
