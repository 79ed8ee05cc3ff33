#include "history/history_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

core::HistoryRow Row(core::HistoryDate date, int place, std::string door, std::string caller,
                     std::uint64_t entries, std::uint64_t visits, std::uint64_t minutes) {
  return core::HistoryRow{date,    place,  std::move(door), std::move(caller),
                          entries, visits, minutes};
}

TEST(HistoryCsvTest, WritesTheDocumentedBytes) {
  core::HistoryTable table;
  table.Rows = {
      Row({2026, 12, 14}, 1, "TRADE WARS 2002", "ANN WALKER", 1, 2, 35),
      Row({1991, 1, 5}, 100, "LORD, THE RED DRAGON", "J\x81RGEN \"JR\" M\x81LLER", 0, 1, 0),
      Row({2026, 12, 15}, 2, "BRE", "-=DARK=-", 18446744073709551615u, 3, 240),
      Row({2026, 12, 15}, 2, "BRE", "'=SUM(A1)", 1, 1, 1),
      Row({2026, 12, 15}, 2, "BRE", "'QUOTED'", 1, 1, 1),
  };
  std::string text = FormatHistory(table);
  EXPECT_EQ(text, HEADER +
                      "2026-12-14,1,TRADE WARS 2002,ANN WALKER,1,2,35\n"
                      "1991-01-05,100,\"LORD, THE RED DRAGON\",\"J\xC3\xBCRGEN \"\"JR\"\" "
                      "M\xC3\xBCLLER\",0,1,0\n"
                      "2026-12-15,2,BRE,'-=DARK=-,18446744073709551615,3,240\n"
                      "2026-12-15,2,BRE,''=SUM(A1),1,1,1\n"
                      "2026-12-15,2,BRE,'QUOTED',1,1,1\n");
  core::HistoryTable back;
  EXPECT_FALSE(ParseHistory(text, back));
  EXPECT_TRUE(back == table);

  EXPECT_EQ(FormatHistory(core::HistoryTable{}), HEADER);
}

TEST(HistoryCsvTest, ReadsWhatASpreadsheetSavesBack) {
  core::HistoryTable table;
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

// A history counts nothing while no line holds an entry, a visit or a
// minute; one that a run would refuse is not known to count nothing.
TEST(HistoryCsvTest, ATextCountsNothingWhileNoLineHoldsACount) {
  const std::string counted = "2026-12-14,1,TW,ANN,1,1,5\n";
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
      {"an empty line", HEADER + "\n", false},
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
      {HEADER + good + "\n", 3, "1 field where there must be 7"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,5,\n", 2, "8 fields where there must be 7"},
      {HEADER + "14.12.2026,1,TW,ANN,1,1,5\n", 2, "the date is not a day written YYYY-MM-DD"},
      {HEADER + "2026-02-30,1,TW,ANN,1,1,5\n", 2, "the date is not a day written YYYY-MM-DD"},
      {HEADER + "2026-12-14,0,TW,ANN,1,1,5\n", 2, "the door is not a place from 1 to 100"},
      {HEADER + "2026-12-14,101,TW,ANN,1,1,5\n", 2, "the door is not a place from 1 to 100"},
      {HEADER + "2026-12-14, 1,TW,ANN,1,1,5\n", 2, "the door is not a place from 1 to 100"},
      {HEADER + "2026-12-14,1,TW,ANN,-1,1,5\n", 2, "the entries are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1.5,5\n", 2, "the visits are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,\n", 2, "the minutes are not a whole number from 0"},
      {HEADER + "2026-12-14,1,TW,ANN,1,1,18446744073709551616\n", 2,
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
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->Line, c.line) << c.text;
    EXPECT_EQ(fault->What, c.what) << c.text;
  }
}

}  // namespace
}  // namespace zorvand::history
