// The records of a CSV text as RFC 4180 writes them: fields separated by
// commas, records by line ends, and a field in double quotes may hold
// commas, line ends and quotes (doubled). Both line ends are read, LF and
// CR LF; a CR anywhere else is an ordinary character. Writing quotes only
// the fields that need it and ends every record with LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvand::history {

class CsvRecords {
 public:
  // text must outlive the reader.
  explicit CsvRecords(std::string_view text) : text_(text) {}

  // Reads the next record into fields. Returns false at the end of the
  // text, which a record's line end may or may not precede. A record that
  // breaks the quoting rules also returns true, with Fault() telling how.
  bool Next(std::vector<std::string>& fields);

  // The line on which the last record read starts, counting from 1.
  int RecordLine() const { return recordLine_; }
  // Empty, or what was wrong with the quoting of the last record read.
  const std::string& Fault() const { return fault_; }
  // Where the next record starts: just after the line end of the last one.
  std::size_t Offset() const { return at_; }
  // The line on which the next record starts.
  int NextLine() const { return line_; }
  // Goes on at offset, the start of a record on line `line`, for a reader
  // that has read the records before it some other way.
  void SkipTo(std::size_t offset, int line) {
    at_ = offset;
    line_ = line;
  }

 private:
  void ReadQuotedField(std::string& field);
  void ReadPlainField(std::string& field);
  bool AtRecordEnd() const;

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int recordLine_ = 0;
  std::string fault_;
};

// Appends field to a record being written, in double quotes when it holds a
// comma, a quote, a CR or an LF.
void AppendCsvField(std::string& record, std::string_view field);

}  // namespace zorvand::history
