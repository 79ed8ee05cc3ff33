/*
 * Builds small history texts in memory and checks what ReadHistoryLayout finds out about them: day
 * starts, door names, whether the text is as the run writes it, and faults. Most texts are HEADER
 * with a few rows put after it, so each expectation can be traced to a byte or a line. Faults are
 * compared with those ParseHistory gives for the same text, so the two readers are held to the
 * same answers. OffsetOfDay is checked on a layout that came from a real reading.
 */
#include "history/history_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "core/calendar.h"

namespace zorvand::history {
namespace {

// Ends in its LF, so rows can be put straight after it, and its size is the offset of the first
// row in a text with no byte order mark.
const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

std::int64_t Day(int year, int month, int day) { return core::DayCount({year, month, day}); }

// Five rows on two dates give two day starts, as a start is noted where the date changes. The 14th
// has no rows, which leaves a gap for OffsetOfDay to bridge.
TEST(HistoryLayoutTest, FindsTheStartOfEveryDayOfAFileAsWritten) {
  const std::string rows =
      "2026-12-13,1,TW,ANN,1,1,5\n"
      "2026-12-13,1,TW,BOB,1,1,5\n"
      "2026-12-13,2,LORD,ANN,1,1,5\n"
      "2026-12-15,1,TW,\xC3\x84NN,1,1,5\n"  // read the full way, still as written
      "2026-12-15,2,LORD,ANN,1,1,5\n";
  // The byte order mark is three bytes, hence the 3 added to the header's size below: offsets
  // count from the start of the text, mark included.
  const std::string text = "\xEF\xBB\xBF" + HEADER + rows;
  HistoryLayout layout;
  ASSERT_FALSE(ReadHistoryLayout(text, layout));
  EXPECT_TRUE(layout.AsWritten);
  EXPECT_EQ(layout.RowsStart, 3 + HEADER.size());
  // Asserted, not just expected, as the lines below index both entries.
  ASSERT_EQ(layout.DayStarts.size(), 2u);
  EXPECT_EQ(layout.DayStarts[0].Day, Day(2026, 12, 13));
  EXPECT_EQ(layout.DayStarts[0].Offset, layout.RowsStart);
  EXPECT_EQ(layout.DayStarts[1].Day, Day(2026, 12, 15));
  // Eleven bytes are the ten of the date and its comma, so the offset must point at the first byte
  // of a line.
  EXPECT_EQ(text.substr(layout.DayStarts[1].Offset, 11), "2026-12-15,");

  // A day before the first start gives the first start, a day with no rows the next start after it
  // (the 14th gives the 15th), and a day past the last one the text's size.
  EXPECT_EQ(OffsetOfDay(layout, text.size(), Day(2026, 12, 1)), layout.RowsStart);
  EXPECT_EQ(OffsetOfDay(layout, text.size(), Day(2026, 12, 14)), layout.DayStarts[1].Offset);
  EXPECT_EQ(OffsetOfDay(layout, text.size(), Day(2026, 12, 16)), text.size());

  // DoorNames is indexed by the door place itself. No line has place 3, so its entry stays unseen.
  EXPECT_EQ(layout.DoorNames[1].Field, "TW");
  EXPECT_FALSE(layout.DoorNames[1].Mixed);
  EXPECT_TRUE(layout.DoorNames[2].Seen);
  EXPECT_FALSE(layout.DoorNames[3].Seen);
}

// Date, place and figures are fixed, so two such lines are ordered by the caller alone. The caller
// goes in as given, with no quoting or guard.
std::string Line(const std::string& caller) { return "2026-12-13,1,TW," + caller + ",1,1,5\n"; }

// A file that the run would not write as it stands must be read whole.
TEST(HistoryLayoutTest, AnythingButTheWritersFormIsNotAsWritten) {
  // Lines a and b share day and door, and c is a day later, so a, b, c is the order of the writer.
  // Most cases below change one thing in it.
  const std::string a = "2026-12-13,1,TW,ANN,1,1,5\n";
  const std::string b = "2026-12-13,1,TW,BOB,1,1,5\n";
  const std::string c = "2026-12-14,1,TW,ANN,1,1,5\n";
  struct Case {
    const char* what;
    std::string rows;
    bool asWritten;
  };
  // The cases for order follow NoteOrder: c + a fails as the 13th is before the 14th, and a + a
  // fails as a caller must come after the one before, not equal it. Names compare as unsigned code
  // page 437 bytes: \xC3\x84 becomes 0x8E, which sorts before 0x99 (\xC3\x96) but after Z, 0x5A.
  const Case cases[] = {
      {"in order", a + b + c, true},
      {"callers out of order", b + a + c, false},
      {"days out of order", c + a, false},
      {"a key twice", a + a, false},
      {"a line ending in CR LF", a + "2026-12-13,1,TW,BOB,1,1,5\r\n", false},
      {"a last line without its LF", a + "2026-12-13,1,TW,BOB,1,1,5", false},
      {"needless quotes", a + "2026-12-13,1,TW,\"BOB\",1,1,5\n", false},
      {"a leading zero", a + "2026-12-13,1,TW,BOB,1,01,5\n", false},
      {"a formula without its guard", a + "2026-12-13,1,TW,=BOB,1,1,5\n", false},
      {"a formula with its guard", "2026-12-13,1,TW,'=BOB,1,1,5\n" + c, true},
      {"an empty line at the end", a + b + "\n", false},
      {"an empty line between two", a + "\r\n" + b, false},
      {"a name as long as the history holds", Line(std::string(40, 'N')) + c, true},
      {"a name longer than it holds", Line(std::string(41, 'N')) + c, false},
      {"a control byte in a name", Line("ANN\x1B[2J") + c, false},
      {"the largest count", "2026-12-13,1,TW,ANN,1,1,9007199254740991\n" + c, true},
      {"a count beyond it", "2026-12-13,1,TW,ANN,1,1,9007199254740992\n" + c, false},
      // Long names, compared eight bytes at a time: the first byte that
      // differs decides, wherever it stands, and a name before any longer
      // one it begins.
      {"long names in order", Line("ANN WALKER-SMITH X") + Line("ANN WALKER-SMITH Y"), true},
      {"long names out of order", Line("ANN WALKER-SMITH Y") + Line("ANN WALKER-SMITH X"), false},
      {"a name before a longer one", Line("ANN WALKER") + Line("ANN WALKER JR"), true},
      {"a longer name before its start", Line("ANN WALKER JR") + Line("ANN WALKER"), false},
      {"a high byte after a low one",
       Line("ANN WALKER-SMITH \xC3\x84") + Line("ANN WALKER-SMITH \xC3\x96"), true},
      {"a high byte before a low one",
       Line("ANN WALKER-SMITH \xC3\x84") + Line("ANN WALKER-SMITH Z"), false},
  };
  for (const Case& c : cases) {
    HistoryLayout layout;
    // No case may be a fault: a text that is not as written can still be read, just not copied
    // line by line.
    ASSERT_FALSE(ReadHistoryLayout(HEADER + c.rows, layout)) << c.what;
    EXPECT_EQ(layout.AsWritten, c.asWritten) << c.what;
  }
}

// NoteName keeps the first field, TW, and sets Mixed at the second. It leaves AsWritten alone, so
// whoever copies lines has to look at Mixed as well.
TEST(HistoryLayoutTest, DoorNamesOfAPlaceThatDifferAreMixed) {
  HistoryLayout layout;
  ASSERT_FALSE(ReadHistoryLayout(HEADER + "2026-12-13,1,TW,ANN,1,1,5\n"
                                          "2026-12-14,1,TRADE WARS,ANN,1,1,5\n",
                                 layout));
  EXPECT_TRUE(layout.DoorNames[1].Mixed);
}

// The faults are the full reader's, with the same line, whether the line
// before was read the quick way or not.
TEST(HistoryLayoutTest, FaultsAreThoseOfTheFullReader) {
  const std::string texts[] = {
      "date,door\n",
      HEADER + "2026-12-13,1,TW,ANN,1,1,5\n2026-13-01,1,TW,ANN,1,1,5\n",
      HEADER + "2026-12-13,1,TW,\"A\nB\",1,1,5\n2026-12-13,0,TW,ANN,1,1,5\n",
      HEADER + "2026-12-13,1,TW,ANN,1,1\n",
      HEADER + "2026-12-13,1,TW,ANN,1,1,99999999999999999999 \n",
      HEADER + "2026-12-13,1,TW,A\"NN,1,1,5\n",
      HEADER + "2026-12-13,1,TW,\xFF,1,1,5\n",
      HEADER + "2026-12-13,1,TW,ANN,1,1,5\n \n",
      HEADER + "2026-12-13,1,TW,ANN,1,1,5\n\n\r\n2026-12-14,1,TW,ANN,1,1\n",
      "\n\ndate,door\n",
  };
  for (const std::string& text : texts) {
    core::HistoryTable table;
    std::optional<HistoryFault> expected = ParseHistory(text, table);
    // A text that ParseHistory accepts would prove nothing here, and expected is dereferenced
    // below.
    ASSERT_TRUE(expected) << text;
    HistoryLayout layout;
    std::optional<HistoryFault> fault = ReadHistoryLayout(text, layout);
    ASSERT_TRUE(fault) << text;
    EXPECT_EQ(fault->Line, expected->Line) << text;
    EXPECT_EQ(fault->What, expected->What) << text;
  }
}

// The empty text ends at the first record that cannot be read, and the others leave the row loop
// at once. Either way RowsStart is the text's size.
TEST(HistoryLayoutTest, AnEmptyTextOrAHeaderAloneHasNoRows) {
  for (const std::string& text : {std::string(), HEADER, "\xEF\xBB\xBF" + HEADER}) {
    HistoryLayout layout;
    ASSERT_FALSE(ReadHistoryLayout(text, layout));
    EXPECT_EQ(layout.RowsStart, text.size());
    EXPECT_TRUE(layout.DayStarts.empty());
  }
}

}  // namespace
}  // namespace zorvand::history
