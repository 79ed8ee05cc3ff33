/*
 * Walks once over a CSV text, turning each record into a list of unquoted field strings, and
 * writes single fields in the same form. Next picks the quoted or the plain reader by a field's
 * first character; both move the position that Next goes on from. A reader that meets bad quoting
 * sets the fault text, and Next then drops the rest of that line.
 */
#include "history/csv_records.h"

namespace zorvand::history {

bool CsvRecords::AtRecordEnd() const {
  return at_ == text_.size() || text_[at_] == '\n' ||
         (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n');
}

bool CsvRecords::Next(std::vector<std::string>& fields) {
  fields.clear();
  fault_.clear();
  if (at_ == text_.size()) return false;
  recordLine_ = line_;
  for (;;) {
    std::string& field = fields.emplace_back();
    if (at_ < text_.size() && text_[at_] == '"') {
      ReadQuotedField(field);
    } else {
      ReadPlainField(field);
    }
    if (!fault_.empty()) {
      // The rest of the line goes with the faulty record.
      while (at_ < text_.size() && text_[at_++] != '\n') {
      }
      // An unclosed quote has already moved at_ to the end of the text, so the loop above then
      // skips nothing.
      ++line_;
      return true;
    }
    // Tested only after a field is read, so "a," gives a second, empty field.
    if (AtRecordEnd()) break;
    ++at_;  // the comma
  }
  if (at_ < text_.size()) {
    // AtRecordEnd has made sure of an LF here or just after a CR, so find cannot return npos.
    at_ = text_.find('\n', at_) + 1;
    ++line_;
  }
  return true;
}

void CsvRecords::ReadPlainField(std::string& field) {
  std::size_t start = at_;
  while (!AtRecordEnd() && text_[at_] != ',') {
    if (text_[at_] == '"') {
      fault_ = "a quote inside a field that is not in quotes";
      return;
    }
    ++at_;
  }
  field.assign(text_.substr(start, at_ - start));
}

void CsvRecords::ReadQuotedField(std::string& field) {
  ++at_;  // the opening quote
  for (;;) {
    std::size_t quote = text_.find('"', at_);
    if (quote == std::string_view::npos) {
      fault_ = "a quoted field that does not end";
      at_ = text_.size();
      return;
    }
    // Line ends inside quotes do not pass through Next, so they are counted here to keep later
    // line numbers right.
    for (std::size_t i = at_; i < quote; ++i) line_ += text_[i] == '\n';
    field.append(text_.substr(at_, quote - at_));
    at_ = quote + 1;
    if (at_ < text_.size() && text_[at_] == '"') {
      field.push_back('"');
      ++at_;
      continue;
    }
    if (!AtRecordEnd() && text_[at_] != ',') fault_ = "text after the closing quote of a field";
    return;
  }
}

namespace {

// A plain loop: find_first_of looks for each of the set in turn at every
// character, and a name is written on every line of the history.
bool NeedsQuotes(std::string_view field) {
  for (char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& record, std::string_view field) {
  if (!NeedsQuotes(field)) {
    record.append(field);
    return;
  }
  record.push_back('"');
  for (char c : field) {
    if (c == '"') record.push_back('"');
    record.push_back(c);
  }
  record.push_back('"');
}

}  // namespace zorvand::history
