/*
 * Checks the CSV reader and writer with tables of small texts. The helper runs a reader to the end
 * of its text and turns each record into one string with its starting line, so a single comparison
 * covers fields, line numbers and faults. The writing test feeds its output back through the same
 * helper.
 */
#include "history/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvand::history {
namespace {

// Each record as "line: field|field|...", or "line: fault" for a faulty one.
std::vector<std::string> Records(const std::string& text) {
  CsvRecords records(text);
  std::vector<std::string> fields;
  std::vector<std::string> out;
  while (records.Next(fields)) {
    std::string record = std::to_string(records.RecordLine()) + ": ";
    if (!records.Fault().empty()) {
      out.push_back(record + "! " + records.Fault());
      // Reading goes on after a fault, so the expected lists also show where the reader picks up
      // again. The fields are left out because a faulty record may hold only some of them.
      continue;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) record += (i ? "|" : "") + fields[i];
    out.push_back(record);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(CsvRecordsTest, ReadsWhatRfc4180Writes) {
  static const struct {
    const char* name;
    std::string text;
    Lines records;
  } cases[] = {
      {"empty text", "", {}},
      {"plain fields, LF", "a,b,c\nd,,f\n", {"1: a|b|c", "2: d||f"}},
      {"CR LF and no final line end", "a,b\r\nc,d", {"1: a|b", "2: c|d"}},
      {"a CR alone is a character", "a\rb,c\n", {"1: a\rb|c"}},
      {"an empty line is one empty field", "a\n\nb\n", {"1: a", "2: ", "3: b"}},
      {"quotes around commas and quotes",
       "\"x,y\",\"say \"\"hi\"\"\",\"\"\n",
       {"1: x,y|say \"hi\"|"}},
      {"a line end inside quotes", "\"two\nlines\",b\nc\n", {"1: two\nlines|b", "3: c"}},
      {"a quoted last field before CR LF", "a,\"b\"\r\nc\r\n", {"1: a|b", "2: c"}},
      {"spaces are kept", " a , b \n", {"1:  a | b "}},
      {"a trailing comma is an empty field", "a,\n", {"1: a|"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(c.text), c.records) << c.name;
}

TEST(CsvRecordsTest, BrokenQuotingIsAFaultOfItsRecordOnly) {
  static const struct {
    const char* name;
    std::string text;
    Lines records;
  } cases[] = {
      {"a quote inside a plain field",
       "a,b\"c,d\ne\n",
       {"1: ! a quote inside a field that is not in quotes", "2: e"}},
      {"text after a closing quote",
       "\"ab\"c,d\ne\n",
       {"1: ! text after the closing quote of a field", "2: e"}},
      {"a quote that never closes",
       "a\n\"open,\nrest\n",
       {"1: a", "2: ! a quoted field that does not end"}},
  };
  // In the last case the open quote takes in everything up to the end of the text, so "rest" does
  // not come back as a record of its own.
  for (const auto& c : cases) EXPECT_EQ(Records(c.text), c.records) << c.name;
}

TEST(CsvRecordsTest, WritesQuotesOnlyWhereNeeded) {
  static const struct {
    std::string field;
    std::string written;
  } cases[] = {
      {"ANN WALKER", "ANN WALKER"},   {"", ""},
      {"A, B", "\"A, B\""},           {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
      {"LINE\nEND", "\"LINE\nEND\""}, {"CR\rHERE", "\"CR\rHERE\""},
      {"'QUOTE'", "'QUOTE'"},
  };
  for (const auto& c : cases) {
    // The field goes after one already written, which shows that AppendCsvField adds to the record
    // and leaves the comma to its caller.
    std::string record = "x,";
    AppendCsvField(record, c.field);
    EXPECT_EQ(record, "x," + c.written) << c.field;
    EXPECT_EQ(Records(record + "\n"), Lines{"1: x|" + c.field}) << c.field;
  }
}

}  // namespace
}  // namespace zorvand::history
