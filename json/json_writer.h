// A small writer of JSON text (RFC 8259), for the export of the statistics:
// objects, arrays, strings, numbers and null, indented two spaces a level so
// that a person can read the document too.
//
// Strings are taken in code page 437, as all text of the system is, and
// written with every byte from 0x80 up as it stands: the console that the
// document goes to shows code page 437 in UTF-8, so the document reaches
// standard output in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvand::json {

class JsonWriter {
 public:
  // Each value inside an object follows its Key; the caller keeps objects
  // and arrays balanced.
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);

  void String(std::string_view text);
  void Integer(std::int64_t value);
  // A number given as its text, which must already be a JSON number (such
  // as "16.00" or "-0.50").
  void Number(std::string_view text);
  void Null();

  // The document so far; once the outermost object or array is closed, it
  // ends with a line end.
  const std::string& Text() const { return out_; }

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine();

  std::string out_;
  std::vector<bool> empty_;  // per open object or array: nothing in it yet
  bool afterKey_ = false;
};

// text as the content of a JSON string: '"' and '\' escaped, control
// characters (below 0x20, and 0x7F) as \n, \t and the like or \u00XX.
void AppendJsonStringContent(std::string_view text, std::string& out);

}  // namespace zorvand::json
