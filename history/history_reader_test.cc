/*
 * Runs small history texts from memory through the reader and holds the rows and any fault against
 * what ParseHistory makes of the same text. One helper drives the reader to its end and copies out
 * what it gives; a table of texts goes through it at four window sizes, so that lines cut by the
 * window's edge are met too. Two further tests start inside a file and check a file without
 * keeping its rows.
 */
#include "history/history_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file.h"

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

// Copies the viewed names into strings, since the views hold only until the next row is read. The
// values are given by position, so their order must be that of HistoryRow's fields.
core::HistoryRow RowOf(const RowLine& line) {
  return {line.Date,
          line.DoorPlace,
          std::string(line.DoorName),
          std::string(line.CallerName),
          line.Entries,
          line.Visits,
          line.Minutes};
}

struct Reading {
  core::HistoryTable Rows;
  std::optional<HistoryFault> Fault;
  std::vector<bool> AsWritten;
  std::vector<std::string> Texts;
  bool PassedOverMore = false;
};

Reading ReadThrough(std::string_view text, std::size_t window) {
  platform::MemoryFile file(text);
  HistoryReader reader(file, 0, 1, /*fromHeader=*/true, window);
  Reading reading;
  RowLine line;
  while (reader.Next(line)) {
    reading.Rows.Rows.push_back(RowOf(line));
    reading.AsWritten.push_back(line.AsWritten);
    reading.Texts.emplace_back(line.Text);
    // Start must stay an offset in the file, not in the window, even after the window has moved
    // on.
    EXPECT_EQ(text.substr(line.Start, line.Text.size()), line.Text);
  }
  // Next returns false at the end and at a fault alike; the fault tells the two apart.
  reading.Fault = reader.Fault();
  reading.PassedOverMore = reader.PassedOverMore();
  return reading;
}

// Whatever the window, the reader reads what ParseHistory reads and
// refuses what it refuses, on the same line; and it tells which lines are
// as the run writes them.
TEST(HistoryReaderTest, ReadsAndRefusesAsTheWholeReaderDoes) {
  static const struct {
    const char* name;
    std::string text;
    std::vector<bool> asWritten;
    bool passedOverMore;
  } cases[] = {
      {"empty", "", {}, false},
      {"the header alone", HEADER, {}, false},
      {"as written",
       HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-12-15,2,LORD,BOB,1,2,9\n",
       {true, true},
       false},
      {"a byte order mark, CR LF, an empty line",
       "\xEF\xBB\xBF" + HEADER + "2026-12-14,1,TW,ANN,1,1,5\r\n\r\n2026-12-15,2,LORD,BOB,1,2,9\n",
       {false, true},
       true},
      {"a quoted name over two lines",
       HEADER + "2026-12-14,1,\"T\nW\",ANN,1,1,5\n",
       {false},
       false},
      {"a name to convert", HEADER + "2026-12-14,1,TW,J\xC3\xBCRGEN,1,1,5\n", {true}, false},
      {"a guarded name", HEADER + "2026-12-14,1,TW,'-=DARK=-,1,1,5\n", {true}, false},
      {"no line end at the end", HEADER + "2026-12-14,1,TW,ANN,1,1,5", {false}, false},
      {"a lone CR at the end", HEADER + "2026-12-14,1,TW,ANN,1,1,5\n\r", {true}, false},
      {"a header in capitals", "DATE,DOOR,DOOR_NAME,CALLER,ENTRIES,VISITS,MINUTES\n", {}, true},
      {"not the header", "2026-12-14,1,TW,ANN,1,1,5\n", {}, false},
      {"a bad date on line 3",
       HEADER + "2026-12-14,1,TW,ANN,1,1,5\n2026-13-01,1,TW,ANN,1,1,5\n",
       {true},
       false},
      {"a quote that does not end", HEADER + "2026-12-14,1,\"TW,ANN,1,1,5\n\n\n", {}, false},
      {"text after a closing quote", HEADER + "2026-12-14,1,\"TW\"x,ANN,1,1,5\nnext\n", {}, false},
      {"six fields", HEADER + "\n\n2026-12-14,1,TW,ANN,1,1\n", {}, true},
  };
  for (const auto& c : cases) {
    core::HistoryTable whole;
    std::optional<HistoryFault> expected = ParseHistory(c.text, whole);
    // The header takes 50 bytes and the plain TW row 26: windows of 1 and 7 bytes must widen for
    // either, and one of 64 holds the header and only the first 14 bytes of that row.
    for (std::size_t window :
         {std::size_t{1}, std::size_t{7}, std::size_t{64}, HistoryReader::WINDOW}) {
      std::string label = std::string(c.name) + ", window " + std::to_string(window);
      Reading reading = ReadThrough(c.text, window);
      // The rows are compared at a fault too: those before the refused line must be the ones
      // ParseHistory leaves in its table.
      EXPECT_EQ(reading.Rows, whole) << label;
      ASSERT_EQ(reading.Fault.has_value(), expected.has_value()) << label;
      if (expected) {
        EXPECT_EQ(reading.Fault->Line, expected->Line) << label;
        EXPECT_EQ(reading.Fault->What, expected->What) << label;
      } else {
        EXPECT_EQ(reading.AsWritten, c.asWritten) << label;
        EXPECT_EQ(reading.PassedOverMore, c.passedOverMore) << label;
      }
    }
  }
}

// From a line inside the file, the rows from there on.
TEST(HistoryReaderTest, ReadsFromALineInsideTheFile) {
  const std::string first = "2026-12-14,1,TW,ANN,1,1,5\n";
  const std::string second = "2026-12-15,2,LORD,BOB,1,2,9\n";
  const std::string text = HEADER + first + second;
  platform::MemoryFile file(text);
  // Starts at byte 76, after the header's 50 and the first row's 26, with a window of 5 bytes for
  // a line of 28. Without fromHeader the first line met is taken as a row.
  HistoryReader reader(file, HEADER.size() + first.size(), 0, /*fromHeader=*/false, 5);
  RowLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.Text, second);
  EXPECT_EQ(line.Start, HEADER.size() + first.size());
  EXPECT_EQ(reader.Offset(), text.size());
  EXPECT_FALSE(reader.Next(line));
  EXPECT_FALSE(reader.Fault());
}

TEST(HistoryReaderTest, ChecksAWholeFileWithoutARun) {
  const std::string good = HEADER + "2026-12-14,1,TW,ANN,1,1,5\n";
  platform::MemoryFile goodFile(good);
  EXPECT_FALSE(CheckHistoryFile(goodFile));
  const std::string bad = good + "2026-12-14,101,TW,ANN,1,1,5\n";
  platform::MemoryFile badFile(bad);
  std::optional<HistoryFault> fault = CheckHistoryFile(badFile);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Line, 3);
  EXPECT_EQ(fault->What, "the door is not a place from 1 to 100");
}

}  // namespace
}  // namespace zorvand::history
