// The daily history as a CSV text, the form of the file ZORVHIST.CSV: a
// header line, then one line per day, door and caller, seven fields each:
//
//   date,door,door_name,caller,entries,visits,minutes
//   2026-12-14,1,TRADE WARS 2002,ANN WALKER,1,2,35
//
//   date       YYYY-MM-DD, the day of the lines that entered the door
//   door       the door's place in the option file, 1 to 100
//   door_name  the door's name in the option file of the run that wrote it
//   caller     the caller's name as the user statistics hold it, each
//              control byte a space (core::HistoryName)
//   entries    entries as the statistics count them, once per call
//   visits     every line that entered the door
//   minutes    the minutes in the door, summed over the visits
//
// RFC 4180 quoting, UTF-8 (the names are converted from code page 437 and
// back), LF line ends; CR LF is read too, and a UTF-8 byte order mark before
// the header. A name that a spreadsheet would take for a formula (one that
// starts with "=", "+", "-", "@", a tab or a CR, after any apostrophes) is
// written with one more apostrophe in front, which reading takes off again.
//
// Names are read as the history holds them (core::HistoryName: cut to 40
// characters, control bytes as spaces), counts as at most
// core::MAX_HISTORY_COUNT, and an empty line, such as an editor may leave
// at the end, anywhere is passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/history_table.h"
#include "history/csv_records.h"

namespace zorvand::history {

inline constexpr std::string_view HISTORY_HEADER =
    "date,door,door_name,caller,entries,visits,minutes";

// Why a history text cannot be read, and on which line.
struct HistoryFault {
  int Line = 0;
  std::string What;
};

// Reads a whole history text into table.Rows, in file order, as written
// (lines of the same day, door and caller are not added up here). An empty
// text is an empty history. Returns the first fault, with the rows before it
// read; a text with a fault must not be used.
std::optional<HistoryFault> ParseHistory(std::string_view text, core::HistoryTable& table);

// Whether a history text holds nothing that a normal run has counted: it is
// empty, or its header line and lines whose entries, visits and minutes
// are all 0. A text that ParseHistory would refuse is not known to hold
// nothing.
bool HistoryCountsNothing(std::string_view text);

// The history text of the rows, in their order: the header line, then a
// line per row. Names are code page 437; DoorPlace and the dates must be
// valid.
std::string FormatHistory(const core::HistoryTable& table);

// The lines of the rows alone, as FormatHistory writes them after the header.
std::string FormatHistoryRows(std::span<const core::HistoryRow> rows);
std::string FormatHistoryRows(const core::HistoryTable& table);

// The pieces that ParseHistory and FormatHistory are made of, for a reader
// that takes most lines another way (history_layout.h) and must agree with
// them on every line.
namespace csv_parts {

inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// What ParseHistory says of a first line that is not the header.
std::string HeaderFault();
// The length of the empty line (nothing before its LF or CR LF) that
// starts at `at`: 1 or 2, or 0 when no empty line starts there.
std::size_t EmptyLineLength(std::string_view text, std::size_t at);
// Moves records past the empty lines where it stands; records reads text.
void SkipEmptyLines(std::string_view text, CsvRecords& records);
// Whether the fields are those of the header, in any letter case.
bool IsHeader(const std::vector<std::string>& fields);
// Empty when the fields make a row, which is then in row; else what is
// wrong with them.
std::string ReadRow(const std::vector<std::string>& fields, core::HistoryRow& row);
// Appends the line of a row, its LF included.
void AppendRowLine(std::string& text, const core::HistoryRow& row);
// The field of a name (code page 437) as a line holds it.
std::string NameField(std::string_view cp437Name);

}  // namespace csv_parts

}  // namespace zorvand::history
