/*
 * Checks the exact bytes that FormatHistory writes, and the rows or faults that ParseHistory makes
 * of well-formed and broken texts. Most tests run a table of cases through one loop, and several
 * write the rows back to see that reading and writing agree. ParseHistory returns a fault or
 * nothing, so EXPECT_FALSE on its result means that the text was read. The tests share only the
 * constant HEADER and the helper Row, and each fills tables of its own.
 */
#include "history/history_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zorvand::history {
namespace {

// Spelled out instead of taken from HISTORY_HEADER, so that a change to that constant fails here.
// It ends in LF, so a case can append its lines directly.
const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

// The members are filled by position, so the order must follow HistoryRow. Door and caller are
// both strings, and swapping them would still compile.
core::HistoryRow Row(core::Date date, int place, std::string door, std::string caller,
                     std::uint64_t entries, std::uint64_t visits, std::uint64_t minutes) {
  return core::HistoryRow{date,    place,  std::move(door), std::move(caller),
                          entries, visits, minutes};
}

TEST(HistoryCsvTest, WritesTheDocumentedBytes) {
  core::HistoryTable table;
  // Each row after the first brings its own rule: a comma and doubled quotes with the byte 0x81,
  // which is C3 BC in UTF-8; the largest count beside a name that gets an apostrophe; a name with
  // an apostrophe before its equals sign, which gets a second; and one whose apostrophe stands
  // before a letter, which gets none.
  table.Rows = {
      Row({2026, 12, 14}, 1, "TRADE WARS 2002", "ANN WALKER", 1, 2, 35),
      Row({1991, 1, 5}, 100, "LORD, THE RED DRAGON", "J\x81RGEN \"JR\" M\x81LLER", 0, 1, 0),
      Row({2026, 12, 15}, 2, "BRE", "-=DARK=-", core::MAX_HISTORY_COUNT, 3, 240),
      Row({2026, 12, 15}, 2, "BRE", "'=SUM(A1)", 1, 1, 1),
      Row({2026, 12, 15}, 2, "BRE", "'QUOTED'", 1, 1, 1),
  };
  std::string text = FormatHistory(table);
  EXPECT_EQ(text, HEADER +
                      "2026-12-14,1,TRADE WARS 2002,ANN WALKER,1,2,35\n"
                      "1991-01-05,100,\"LORD, THE RED DRAGON\",\"J\xC3\xBCRGEN \"\"JR\"\" "
                      "M\xC3\xBCLLER\",0,1,0\n"
                      "2026-12-15,2,BRE,'-=DARK=-,9007199254740991,3,240\n"
                      "2026-12-15,2,BRE,''=SUM(A1),1,1,1\n"
                      "2026-12-15,2,BRE,'QUOTED',1,1,1\n");
  // Equal only if each apostrophe added in writing, and no other, is taken off in reading.
  core::HistoryTable back;
  EXPECT_FALSE(ParseHistory(text, back));
  EXPECT_TRUE(back == table);

  EXPECT_EQ(FormatHistory(core::HistoryTable{}), HEADER);
}

TEST(HistoryCsvTest, ReadsWhatASpreadsheetSavesBack) {
  core::HistoryTable table;
  // The byte order mark is a literal of its own because the D after it is a hex digit and would be
  // read into the last escape. The caller =1+1 has no apostrophe in front, so nothing is taken
  // off, and door 01 is read as 1.
  EXPECT_FALSE(
      ParseHistory("\xEF\xBB\xBF"
                   "Date,Door,Door_Name,Caller,Entries,Visits,Minutes\r\n"
                   "2026-12-14,01,\"TRADE WARS\",\"=1+1\",1,1,5\r\n",
                   table));
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(table.Rows[0].DoorPlace, 1);
  EXPECT_EQ(table.Rows[0].CallerName, "=1+1");
  EXPECT_EQ(table.Rows[0].Minutes, 5u);

  core::HistoryTable empty;
  EXPECT_FALSE(ParseHistory("", empty));
  EXPECT_FALSE(ParseHistory(HEADER, empty));
  EXPECT_TRUE(empty.Rows.empty());
}

// A count as the history holds it: whole, and at most 2^53 - 1 however
// large the file's count, so that the export gives each exactly.
TEST(HistoryCsvTest, CountsStopAtTheLargestTheHistoryHolds) {
  constexpr std::uint64_t MAX = core::MAX_HISTORY_COUNT;
  // The literals in the table below are built around this value; another limit stops the build
  // here before it shifts the cases.
  static_assert(MAX == 9007199254740991u);
  // The cases stand on both sides of the limit and then where plain 64-bit arithmetic would wrap:
  // 2^64 would come out as 0. ReadCount leaves its loop at the 17th digit there, with
  // 18446744073709551 already over the limit. The 28 leading zeros keep the value at 0, so 42 is
  // still read as 42.
  static const struct {
    const char* written;
    std::uint64_t read;
  } cases[] = {
      {"0", 0},
      {"9007199254740990", MAX - 1},           // 2^53 - 2
      {"9007199254740991", MAX},               // 2^53 - 1
      {"9007199254740992", MAX},               // 2^53
      {"9223372036854775808", MAX},            // 2^63, negative as a signed count
      {"18446744073709551615", MAX},           // 2^64 - 1
      {"18446744073709551616", MAX},           // 2^64, beyond 64 bits
      {"000000000000000000000000000042", 42},  // leading zeros are no size
      {"123456789012345678901234567890", MAX},
  };
  for (const auto& c : cases) {
    std::string line =
        std::string("2026-12-14,1,TW,ANN,") + c.written + "," + c.written + "," + c.written + "\n";
    core::HistoryTable table;
    ASSERT_FALSE(ParseHistory(HEADER + line, table)) << c.written;
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Entries, c.read) << c.written;
    EXPECT_EQ(table.Rows[0].Visits, c.read) << c.written;
    EXPECT_EQ(table.Rows[0].Minutes, c.read) << c.written;
    std::string back = std::to_string(c.read);
    EXPECT_EQ(FormatHistory(table),
              HEADER + "2026-12-14,1,TW,ANN," + back + "," + back + "," + back + "\n")
        << c.written;
  }
}

// A name is read as the history holds names: its first 40 characters, every
// control byte a space, so that the file written back holds printable
// characters only and the name meets the one the log gives.
TEST(HistoryCsvTest, NamesAreReadAsTheHistoryHoldsThem) {
  // 26 letters, a space, 10 digits, a space and 7 letters make 45, so the first 38 characters end
  // in a space and the first 40 in AB.
  const std::string name45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 ABCDEFG";
  static_assert(core::HISTORY_NAME_MAX == 40);
  struct Case {
    std::string field;  // as the file holds it, UTF-8
    std::string name;   // as read, code page 437
  };
  // The name with umlauts has 14 characters before its X's but 16 bytes in UTF-8; 26 X's remain
  // because the cut counts characters. The case with a zero byte gives its length, 8, since the
  // literal would otherwise end at that byte. In the last case the escape byte becomes the 39th
  // character, a space, and the bracket the 40th; the rest is cut.
  const Case cases[] = {
      {name45.substr(0, 39), name45.substr(0, 39)},
      {name45.substr(0, 40), name45.substr(0, 40)},
      {name45.substr(0, 41), name45.substr(0, 40)},
      {name45.substr(0, 42), name45.substr(0, 40)},
      {name45, name45.substr(0, 40)},
      {"J\xC3\xBCRGEN M\xC3\xBCLLER " + std::string(30, 'X'),  // cut in characters
       "J\x81RGEN M\x81LLER " + std::string(26, 'X')},
      {"ANN\x1B[2J\x1B[31mWALKER", "ANN [2J [31mWALKER"},
      {std::string("\x07\t\x7F\0\x01\x1F X", 8), "       X"},
      {"\"A\rB\nC\"", "A B C"},        // line ends in quotes are control bytes too
      {"'\tTAB FIRST", " TAB FIRST"},  // an old guard taken off, then the tab spaced
      {name45.substr(0, 38) + "\x1B[31m", name45.substr(0, 38) + " ["},
  };
  for (const Case& c : cases) {
    // Field 2 is the door name and 3 the caller, so both names are held to the same rules.
    for (int field = 2; field <= 3; ++field) {
      std::string line = field == 2 ? "2026-12-14,1," + c.field + ",ANN,1,1,5\n"
                                    : "2026-12-14,1,TW," + c.field + ",1,1,5\n";
      core::HistoryTable table;
      ASSERT_FALSE(ParseHistory(HEADER + line, table)) << c.field;
      ASSERT_EQ(table.Rows.size(), 1u);
      EXPECT_EQ(field == 2 ? table.Rows[0].DoorName : table.Rows[0].CallerName, c.name) << c.field;
      std::string written = FormatHistory(table);
      EXPECT_EQ(std::count_if(written.begin(), written.end(),
                              [](char b) {
                                // Without the cast, UTF-8 bytes from 0x80 up would be negative
                                // where char is signed, and would count as control bytes.
                                return b != '\n' &&
                                       (static_cast<unsigned char>(b) < 0x20 || b == 0x7F);
                              }),
                0)
          << c.field;
    }
  }
}

// An empty line, as an editor may leave at the end, is passed over
// anywhere: before the header, between rows, after them; a line of a space
// is no empty line.
TEST(HistoryCsvTest, EmptyLinesArePassedOver) {
  const std::string a = "2026-12-14,1,TW,ANN,1,1,5\n";
  const std::string b = "2026-12-15,1,TW,ANN,2,2,6\n";
  const std::string texts[] = {
      HEADER + a + b + "\n",
      HEADER + a + b + "\r\n\r\n\n",
      HEADER + a + "\n" + b,
      HEADER + "\r\n" + a + b,
      "\n" + HEADER + a + b,
      "\xEF\xBB\xBF\r\n" + HEADER + a + b,
      HEADER + a + "\n\n\n" + b + "\n",
  };
  for (const std::string& text : texts) {
    core::HistoryTable table;
    EXPECT_FALSE(ParseHistory(text, table)) << text;
    // Shows that both rows came through in order and that no empty line is written back.
    EXPECT_EQ(FormatHistory(table), HEADER + a + b) << text;
  }
  core::HistoryTable empty;
  EXPECT_FALSE(ParseHistory("\n\r\n", empty));
  EXPECT_TRUE(empty.Rows.empty());
  std::optional<HistoryFault> fault = ParseHistory(HEADER + a + "\n\n2026-12-15,1\n", empty);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Line, 5) << "the empty lines still count";
}

// A history counts nothing while no line holds an entry, a visit or a
// minute; one that a run would refuse is not known to count nothing.
TEST(HistoryCsvTest, ATextCountsNothingWhileNoLineHoldsACount) {
  const std::string counted = "2026-12-14,1,TW,ANN,1,1,5\n";
  // A visit or minutes alone is enough to count, and so is one counted line after a line of zeros.
  // The line with six fields holds only zeros, yet gives false because ParseHistory returns a
  // fault for it.
  const struct {
    const char* Label;
    std::string Text;
    bool CountsNothing;
  } cases[] = {
      {"empty", "", true},
      {"the header line alone", HEADER, true},
      {"a spreadsheet's header",
       "\xEF\xBB\xBF"
       "DATE,door,door_name,caller,entries,visits,minutes\r\n",
       true},
      {"a line of zeros", HEADER + "2026-12-14,1,TW,ANN,0,0,0\n", true},
      {"a line with an entry", HEADER + counted, false},
      {"a line with a visit only", HEADER + "2026-12-14,1,TW,ANN,0,1,0\n", false},
      {"a line with minutes only", HEADER + "2026-12-14,1,TW,ANN,0,0,7\n", false},
      {"a counted line after zeros", HEADER + "2026-12-14,1,TW,ANN,0,0,0\n" + counted, false},
      {"no header", counted, false},
      {"a line a run refuses", HEADER + "2026-12-14,1,TW,ANN,0,0\n", false},
      {"an empty line, passed over", HEADER + "\n", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HistoryCountsNothing(c.Text), c.CountsNothing) << c.Label;
  }
}

TEST(HistoryCsvTest, FaultsNameTheLineAndWhatIsWrong) {
  const std::string good = "2026-12-14,1,TW,ANN,1,1,5\n";
  static const struct {
    std::string text;
    int line;
    const char* what;
  } cases[] = {
      {"date,door\n", 1, "not the header line date,door,door_name,caller,entries,visits,minutes"},
      {good, 1, "not the header line date,door,door_name,caller,entries,visits,minutes"},
      {HEADER + good + "2026-12-14,1,TW,ANN,1,1\n", 3, "6 fields where there must be 7"},
      {HEADER + good + " \n", 3, "1 field where there must be 7"},  // not empty: a space
      {"\n\r\ndate,door\n", 3,
       "not the header line date,door,door_name,caller,entries,visits,minutes"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,5,\n", 2, "8 fields where there must be 7"},
      {HEADER + "14.12.2026,1,TW,ANN,1,1,5\n", 2, "the date is not a day written YYYY-MM-DD"},
      {HEADER + "2026-02-30,1,TW,ANN,1,1,5\n", 2, "the date is not a day written YYYY-MM-DD"},
      {HEADER + "2026-12-14,0,TW,ANN,1,1,5\n", 2, "the door is not a place from 1 to 100"},
      {HEADER + "2026-12-14,101,TW,ANN,1,1,5\n", 2, "the door is not a place from 1 to 100"},
      {HEADER + "2026-12-14, 1,TW,ANN,1,1,5\n", 2, "the door is not a place from 1 to 100"},
      {HEADER + "2026-12-14,1,TW,ANN,-1,1,5\n", 2, "the entries are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1.5,5\n", 2, "the visits are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,\n", 2, "the minutes are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,+5\n", 2, "the minutes are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,18446744073709551616x\n", 2,
       "the minutes are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,\xE2\x82\xAC,1,1,5\n", 2,
       "the caller is not UTF-8 of code page 437"},
      {HEADER + "2026-12-14,1,\x81,ANN,1,1,5\n", 2, "the door name is not UTF-8 of code page 437"},
      {HEADER + "2026-12-14,1,\"TW\nTWO\",ANN,1,1\n" + good, 2, "6 fields where there must be 7"},
      {HEADER + "2026-12-14,1,\"TW\nTWO\",ANN,1,1,5\n" + "x\n", 4, "1 field where there must be 7"},
      {HEADER + good + "2026-12-14,1,\"TW,ANN,1,1,5\n", 3, "a quoted field that does not end"},
  };
  for (const auto& c : cases) {
    core::HistoryTable table;
    std::optional<HistoryFault> fault = ParseHistory(c.text, table);
    // Stops the test here when there is no fault, since the lines below read through it.
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->Line, c.line) << c.text;
    EXPECT_EQ(fault->What, c.what) << c.text;
  }
}

}  // namespace
}  // namespace zorvand::history
