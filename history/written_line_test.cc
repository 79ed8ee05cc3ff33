#include "history/written_line.h"

#include <gtest/gtest.h>

#include <string>

#include "history/history_csv.h"

namespace zorvand::history {
namespace {

// Every line the quick way takes must be one the full reader reads as a row
// that the writer writes back byte for byte; the lines it leaves to the full
// reader are those where that may not hold.
TEST(WrittenLineTest, TakesOnlyLinesAsTheWriterWritesThem) {
  struct Case {
    std::string line;
    bool taken;
  };
  const Case cases[] = {
      {"2026-12-14,1,TRADE WARS 2002,ANN WALKER,1,2,35\n", true},
      {"2026-12-14,100,X,Y,0,0,0\n", true},
      {"2026-12-14,7,,,0,1,9007199254740991\n", true},     // empty names, the largest count
      {"2026-12-14,7,A,B,9007199254740992,1,0\n", false},  // beyond it: the full reader stops it
      {"2026-12-14,7,A,B,18446744073709551,1,0\n", false},
      {"2026-12-14,7,A,B,9999999999999999999,1,0\n", false},
      {"2026-12-14,1,TW," + std::string(40, 'N') + ",1,2,35\n", true},    // as long as a name is
      {"2026-12-14,1," + std::string(41, 'D') + ",ANN,1,2,35\n", false},  // the full reader cuts it
      {"2026-12-14,1,TW," + std::string(41, 'N') + ",1,2,35\n", false},
      {"2026-12-14,1,TW,ANN\x1B[2J,1,2,35\n", false},  // a control byte: the full reader spaces it
      {"2026-12-14,1,TW,ANN\x7F,1,2,35\n", false},
      {"2026-12-14,7,A B,C'D,0,1,2\n", true},     // an apostrophe inside a name
      {"2026-12-14,1,TW,ANN,1,2,35\r\n", false},  // CR LF, written as LF
      {"2026-12-14,1,TW,ANN,1,2,35", false},      // no line end
      {"2026-12-14,01,TW,ANN,1,2,35\n", false},   // a leading zero
      {"2026-12-14,0,TW,ANN,1,2,35\n", false},
      {"2026-12-14,101,TW,ANN,1,2,35\n", false},
      {"2026-12-14,1000,TW,ANN,1,2,35\n", false},
      {"2026-12-14,1,TW,ANN,01,2,35\n", false},
      {"2026-12-14,1,TW,ANN,1,2,12345678901234567890\n", false},  // may not fit
      {"2026-12-14,1,\"TW\",ANN,1,2,35\n", false},                // needless quotes
      {"2026-12-14,1,TW,\"A,B\",1,2,35\n", false},
      {"2026-12-14,1,TW,'=SUM(A1),1,2,35\n", false},  // the formula guard
      {"2026-12-14,1,TW,=SUM(A1),1,2,35\n", false},
      {"2026-12-14,1,TW,-ANN,1,2,35\n", false},
      {"2026-12-14,1,TW,\xC3\x84NN,1,2,35\n", false},  // UTF-8: the full reader converts it
      {"2026-12-14,1,TW,A\tB,1,2,35\n", false},
      {"2026-12-14,1,TW,ANN,1,2,35,9\n", false},  // eight fields
      {"2026-12-14,1,TW,ANN,1,2\n", false},
      {"2026-12-1,1,TW,ANN,1,2,35\n", false},
      {"\n", false},
  };
  for (const Case& c : cases) {
    WrittenLine line;
    std::string text = "garbage before" + c.line;
    bool taken = ReadWrittenLine(text, 14, line);
    EXPECT_EQ(taken, c.taken) << c.line;
    if (!taken) continue;
    EXPECT_EQ(line.End, text.size()) << c.line;
    core::HistoryTable table;
    std::string file = std::string(HISTORY_HEADER) + "\n" + c.line;
    ASSERT_FALSE(ParseHistory(file, table)) << c.line;
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(FormatHistory(table), file);
    EXPECT_EQ(line.DateText, "2026-12-14");
    EXPECT_EQ(line.DoorPlace, table.Rows[0].DoorPlace);
    EXPECT_EQ(line.DoorName, table.Rows[0].DoorName);
    EXPECT_EQ(line.CallerName, table.Rows[0].CallerName);
    EXPECT_EQ(line.Entries, table.Rows[0].Entries);
    EXPECT_EQ(line.Visits, table.Rows[0].Visits);
    EXPECT_EQ(line.Minutes, table.Rows[0].Minutes);
  }
}

// Every start and end around a stop, and a stop of each kind in every place
// of a sixteen-byte step and after it.
TEST(WrittenLineTest, NameEndAgreesWithThePlainForm) {
  const char stops[] = {',', '"', '\x1F', '\x7F', '\x80', '\xFF', '\0', '\n'};
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (!platform::CanRun(tuning)) continue;
    for (char stop : stops) {
      for (std::size_t place = 0; place < 40; ++place) {
        std::string text(40, 'A');
        text[5] = ' ';
        text[9] = '~';
        text[place] = stop;
        for (std::size_t from = 0; from < 20; ++from) {
          const char* begin = text.data() + from;
          const char* end = text.data() + text.size();
          ASSERT_EQ(written_line_parts::NameEnd(begin, end, tuning) - text.data(),
                    static_cast<long>(place >= from ? place : text.size()))
              << platform::TuningName(tuning) << ": stop " << int(stop) << " at " << place
              << " from " << from;
        }
      }
    }
    std::string plain(50, 'Z');
    EXPECT_EQ(written_line_parts::NameEnd(plain.data(), plain.data() + plain.size(), tuning),
              plain.data() + plain.size());
  }
}

}  // namespace
}  // namespace zorvand::history
