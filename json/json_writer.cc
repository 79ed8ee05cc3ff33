// Commas, indentation and the escapes of strings.
#include "json/json_writer.h"

#include <cassert>

namespace zorvand::json {

// Bytes from 0x80 up go out unchanged, so the text must already be in the encoding of the output.
void AppendJsonStringContent(std::string_view text, std::string& out) {
  static constexpr char HEX[] = "0123456789abcdef";
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters below.
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\u00";
          out += HEX[byte >> 4];
          out += HEX[byte & 0x0F];
        } else {
          out += c;
        }
    }
  }
}

// Two spaces for each container still open.
void JsonWriter::NewLine() {
  out_ += '\n';
  out_.append(2 * empty_.size(), ' ');
}

// A value after its key stays on the key's line; any other inside a container gets a comma unless
// it is the first, then a new line.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;  // the outermost value
  if (!empty_.back()) out_ += ',';
  empty_.back() = false;
  NewLine();
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonWriter::Close(char bracket) {
  assert(!empty_.empty() && !afterKey_);
  bool wasEmpty = empty_.back();
  // Popped before NewLine, so that the bracket lines up with the line that opened the container.
  // An empty one closes on the same line, as [].
  empty_.pop_back();
  if (!wasEmpty) NewLine();
  out_ += bracket;
  if (empty_.empty()) out_ += '\n';
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
  // The key takes the comma and the new line for its member.
  BeforeValue();
  out_ += '"';
  AppendJsonStringContent(key, out_);
  out_ += "\": ";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  out_ += '"';
  AppendJsonStringContent(text, out_);
  out_ += '"';
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

// Written as given, without quotes or a check, so the caller must pass a valid JSON number.
void JsonWriter::Number(std::string_view text) {
  BeforeValue();
  out_ += text;
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

}  // namespace zorvand::json
