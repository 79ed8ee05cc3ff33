/*
 * Turns the history's CSV text into table rows, and rows back into text. Reading drops a byte
 * order mark, passes over empty lines, checks the first record against the header and then makes a
 * row of each further record until the text ends or a fault stops it. One CsvRecords carries the
 * position and the line number through these steps, so they must run in that order. Writing goes
 * row by row through AppendRowLine, and ReadName takes off again the apostrophe that AppendName
 * puts in front.
 */
#include "history/history_csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/calendar.h"
#include "core/run_state.h"
#include "history/csv_records.h"
#include "platform/cp437.h"

namespace zorvand::history {
namespace {

using csv_parts::BYTE_ORDER_MARK;

constexpr std::size_t FIELD_COUNT = 7;
// In lower case, because IsHeader lowers only the letters of the text. The order also fixes the
// indexes ReadRow uses, 4 to 6 for the counts.
constexpr std::array<std::string_view, FIELD_COUNT> FIELD_NAMES = {
    "date", "door", "door_name", "caller", "entries", "visits", "minutes"};

// A field a spreadsheet would run as a formula: after any apostrophes (so
// that the one put in front can be told from the name's own), it starts with
// one of the characters that begin a formula.
bool LooksLikeFormula(std::string_view name) {
  // In '=X the search stops at index 1, the equals sign; in 'QUOTED' it stops at the Q. A name of
  // apostrophes alone finds nothing and is no formula.
  std::size_t first = name.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(name[first]) != std::string_view::npos;
}

void AppendName(std::string& line, std::string_view cp437Name) {
  std::string utf8;
  // Added before the quoting, so that it stands inside any double quotes. The name =A becomes '=A,
  // and '=A becomes ''=A, so taking one apostrophe off gives back either name.
  if (LooksLikeFormula(cp437Name)) utf8.push_back('\'');
  platform::AppendCp437AsUtf8(cp437Name, utf8);
  AppendCsvField(line, utf8);
}

// The name as the history holds it (core::HistoryName): a file written by
// hand, or by a version that kept a caller's control bytes, names the same
// caller as the log of this run does.
bool ReadName(std::string_view field, std::string& cp437Name) {
  // This must come before HistoryName, which turns a leading tab into a space: the name would then
  // no longer look like a formula and would keep the added apostrophe.
  if (field.starts_with('\'') && LooksLikeFormula(field)) field.remove_prefix(1);
  cp437Name.clear();
  if (!platform::AppendUtf8AsCp437(field, cp437Name)) return false;
  // Cut after the conversion, when a character is one byte, so that the limit counts characters
  // and not UTF-8 bytes.
  cp437Name = core::HistoryName(cp437Name).View();
  return true;
}

// Decimal digits only, as a count from 0; one beyond the history's largest
// count is read as that count, however many digits it has.
std::optional<std::uint64_t> ReadCount(std::string_view field) {
  // The whole field is checked before the sum starts, since the loop below may return before it
  // reaches the last character.
  if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char digit : field) {
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    // Stopping here also keeps the sum from overflowing: value is below 2^53 - 1 before each step,
    // and ten times that plus 9 fits in 64 bits.
    if (value >= core::MAX_HISTORY_COUNT) return core::MAX_HISTORY_COUNT;
  }
  return value;
}

}  // namespace

namespace csv_parts {

std::string HeaderFault() { return "not the header line " + std::string(HISTORY_HEADER); }

std::size_t EmptyLineLength(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == '\n') return 1;
  if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') return 2;
  return 0;
}

void SkipEmptyLines(std::string_view text, CsvRecords& records) {
  // Ends at the end of the text too, where the length is 0. Each line passed adds one to the line
  // number, so that a later fault names the right line.
  while (std::size_t length = EmptyLineLength(text, records.Offset())) {
    records.SkipTo(records.Offset() + length, records.NextLine() + 1);
  }
}

bool IsHeader(const std::vector<std::string>& fields) {
  if (fields.size() != FIELD_COUNT) return false;
  for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
    std::string_view field = fields[i];
    if (field.size() != FIELD_NAMES[i].size()) return false;
    for (std::size_t j = 0; j < field.size(); ++j) {
      char c = field[j] >= 'A' && field[j] <= 'Z' ? static_cast<char>(field[j] + 32) : field[j];
      if (c != FIELD_NAMES[i][j]) return false;
    }
  }
  return true;
}

std::string ReadRow(const std::vector<std::string>& fields, core::HistoryRow& row) {
  if (fields.size() != FIELD_COUNT) {
    return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
           " where there must be " + std::to_string(FIELD_COUNT);
  }
  std::optional<core::Date> date = core::ReadIsoDate(fields[0]);
  if (!date) return "the date is not a day written YYYY-MM-DD";
  row.Date = *date;
  std::optional<std::uint64_t> place = ReadCount(fields[1]);
  // Compared before the cast to int, so that a number too large for an int is refused and not cut
  // down to a valid place.
  if (!place || *place < 1 || *place > core::MAX_DOORS)
    return "the door is not a place from 1 to 100";
  row.DoorPlace = static_cast<int>(*place);
  if (!ReadName(fields[2], row.DoorName)) return "the door name is not UTF-8 of code page 437";
  if (!ReadName(fields[3], row.CallerName)) return "the caller is not UTF-8 of code page 437";
  std::uint64_t* counts[] = {&row.Entries, &row.Visits, &row.Minutes};
  for (int i = 0; i < 3; ++i) {
    std::optional<std::uint64_t> count = ReadCount(fields[4 + i]);
    if (!count) return "the " + std::string(FIELD_NAMES[4 + i]) + " are not a whole number from 0";
    *counts[i] = *count;
  }
  return "";
}

void AppendRowLine(std::string& text, const core::HistoryRow& row) {
  text += core::IsoDateText(row.Date);
  text += ',' + std::to_string(row.DoorPlace) + ',';
  AppendName(text, row.DoorName);
  text.push_back(',');
  AppendName(text, row.CallerName);
  text += ',' + std::to_string(row.Entries) + ',' + std::to_string(row.Visits) + ',' +
          std::to_string(row.Minutes) + '\n';
}

std::string NameField(std::string_view cp437Name) {
  std::string field;
  AppendName(field, cp437Name);
  return field;
}

}  // namespace csv_parts

namespace {

std::optional<HistoryFault> ReadRows(std::string_view text, CsvRecords& records,
                                     core::HistoryTable& table) {
  std::vector<std::string> fields;
  for (;;) {
    csv_parts::SkipEmptyLines(text, records);
    if (!records.Next(fields)) break;
    if (!records.Fault().empty()) return HistoryFault{records.RecordLine(), records.Fault()};
    core::HistoryRow row;
    std::string fault = csv_parts::ReadRow(fields, row);
    if (!fault.empty()) return HistoryFault{records.RecordLine(), fault};
    table.Rows.push_back(std::move(row));
  }
  return std::nullopt;
}

}  // namespace

std::optional<HistoryFault> ParseHistory(std::string_view text, core::HistoryTable& table) {
  // Done before records is made: SkipEmptyLines looks up the reader's offset in text, so both must
  // hold the same view.
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  CsvRecords records(text);
  std::vector<std::string> fields;
  csv_parts::SkipEmptyLines(text, records);
  if (!records.Next(fields)) return std::nullopt;
  if (!records.Fault().empty() || !csv_parts::IsHeader(fields)) {
    return HistoryFault{records.RecordLine(), csv_parts::HeaderFault()};
  }
  return ReadRows(text, records, table);
}

bool HistoryCountsNothing(std::string_view text) {
  core::HistoryTable table;
  if (ParseHistory(text, table)) return false;
  // True for no rows at all, so a header line alone counts nothing.
  return std::all_of(table.Rows.begin(), table.Rows.end(), [](const core::HistoryRow& row) {
    return row.Entries == 0 && row.Visits == 0 && row.Minutes == 0;
  });
}

std::string FormatHistoryRows(std::span<const core::HistoryRow> rows) {
  std::string text;
  for (const core::HistoryRow& row : rows) csv_parts::AppendRowLine(text, row);
  return text;
}

std::string FormatHistoryRows(const core::HistoryTable& table) {
  return FormatHistoryRows(std::span<const core::HistoryRow>(table.Rows));
}

std::string FormatHistory(const core::HistoryTable& table) {
  std::string text(HISTORY_HEADER);
  text.push_back('\n');
  text += FormatHistoryRows(table);
  return text;
}

}  // namespace zorvand::history
