// The JSON writer: commas and indentation of nested values, empty objects
// and arrays, and the escapes of strings.
#include "json/json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::json {
namespace {

// The second object in "doors" starts after a comma because one value already stands in that
// array. "callers" and "week" get nothing between open and close, so their brackets meet on one
// line, while a filled one closes on a line of its own at the indent of its key.
TEST(JsonWriterTest, NestedValuesOneALine) {
  JsonWriter writer;
  writer.BeginObject();
  writer.Key("schema");
  writer.Integer(1);
  writer.Key("doors");
  writer.BeginArray();
  writer.BeginObject();
  writer.Key("name");
  writer.String("Usurper");
  writer.Key("averagePerDay");
  writer.Number("16.00");
  writer.EndObject();
  writer.BeginObject();
  writer.Key("since");
  writer.Null();
  writer.EndObject();
  writer.EndArray();
  writer.Key("callers");
  writer.BeginArray();
  writer.EndArray();
  writer.Key("week");
  writer.BeginObject();
  writer.EndObject();
  writer.Key("low");
  writer.Integer(-32768);
  writer.EndObject();
  EXPECT_EQ(writer.Text(),
            "{\n"
            "  \"schema\": 1,\n"
            "  \"doors\": [\n"
            "    {\n"
            "      \"name\": \"Usurper\",\n"
            "      \"averagePerDay\": 16.00\n"
            "    },\n"
            "    {\n"
            "      \"since\": null\n"
            "    }\n"
            "  ],\n"
            "  \"callers\": [],\n"
            "  \"week\": {},\n"
            "  \"low\": -32768\n"
            "}\n");
}

TEST(JsonWriterTest, StringEscapes) {
  static const struct {
    const char* label;
    // A std::string and not a const char*, because the case of control characters holds a zero
    // byte, at which a C string would end; its explicit length of 5 keeps that byte in.
    std::string text;
    std::string content;
  } cases[] = {
      {"plain", "Dave O'Brien", "Dave O'Brien"},
      {"quote and backslash", "say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
      {"short escapes", "\n\r\t\b\f", "\\n\\r\\t\\b\\f"},
      {"other control characters", std::string("\x01\x1B\x1F\x7F\0", 5),
       "\\u0001\\u001b\\u001f\\u007f\\u0000"},
      {"code page 437 left for the console", "Z\x81rich \xCD", "Z\x81rich \xCD"},
      {"markup is only text", "</script><b>", "</script><b>"},
  };
  for (const auto& c : cases) {
    // The function appends and adds no surrounding quotes, so each case needs an empty string to
    // start from and expects only the content.
    std::string out;
    AppendJsonStringContent(c.text, out);
    EXPECT_EQ(out, c.content) << c.label;
  }
}

}  // namespace
}  // namespace zorvand::json
