// The eight header lines: their bytes, the centring and the even-length
// padding of the names, and names with control characters.
#include "screens/screen_header.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screen_checks.h"
#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

using testing::ScreenContextOf;
using testing::ScreenState;
using testing::VisibleLines;
using testing::WithoutEscapes;
using testing::WrittenPair;

// Expected lines are built from these literal bytes and not from the constants of screen_frame.h,
// so a changed constant there fails here. A full line is 10 + 1 + 58 + 1 = 70 columns.
const std::string INDENT(10, ' ');
const std::string BOX_LINE(58, '\xCD');
const std::string BULLET = " \xFE ";

std::string Spaces(int n) { return std::string(n, ' '); }

// One context serves both variants, so a difference between Plain and Ansi comes from the palette
// alone. The bulletin must be a name that BulletinNamed finds, as its result is dereferenced at
// once.
WrittenPair Header(const core::RunState& state, std::string_view bulletin) {
  const ScreenContext context = ScreenContextOf(state);
  return testing::WrittenInBothVariants([&](std::string& screen, const ScreenPalette& palette) {
    WriteScreenHeader(screen, *BulletinNamed(bulletin), palette, context);
  });
}

TEST(ScreenHeaderTest, DoorHeaderBytes) {
  auto state = ScreenState();
  WrittenPair header = Header(*state, "ZORVAND");

  std::string credit = BULLET + std::string(CreditText()) + BULLET;
  int creditPadding = (58 - static_cast<int>(credit.size())) / 2;
  // Junction lines hold no colour code, so both variants share this text; in the ANSI form they
  // keep the blue set before the frame character that ends the line above.
  const std::string junction = INDENT + "\xCC" + BOX_LINE + "\xB9\r\n";
  std::string plain =
      "\x0C" + INDENT + "\xC9" + BOX_LINE + "\xBB\r\n" + INDENT + "\xBA" + Spaces(12) + BULLET +
      "Popular Door! for Harbour BB" + BULLET + Spaces(12) + "\xBA\r\n" + INDENT + "\xBA" +
      Spaces(14) + BULLET + "Your Sysop is Ann Walker" + BULLET + Spaces(14) + "\xBA\r\n" + INDENT +
      "\xBA" + Spaces(3) + BULLET + "ZorVand! V2.02: Last Updated 91/03/05 at 07:15" + BULLET +
      Spaces(3) + "\xBA\r\n" + INDENT + "\xBA" + Spaces(creditPadding) + credit +
      Spaces(creditPadding) + "\xBA\r\n" + junction + INDENT + "\xBA Rank     Door Name" +
      Spaces(22) + "Used     Average \xBA\r\n" + junction;
  EXPECT_EQ(header.Plain, plain);

  const std::string blue = "\x1B[1;34m";
  // The colour code of a centred line stands after the left padding, and blue returns before the
  // right frame character. The codes take no part in the padding, so the space counts equal those
  // of the plain form.
  std::string ansi = "\x1B[2J" + INDENT + blue + "\xC9" + BOX_LINE + "\xBB\r\n" + INDENT + "\xBA" +
                     Spaces(12) + "\x1B[0;1m" + BULLET + "Popular Door! for Harbour BB" + BULLET +
                     Spaces(12) + blue + "\xBA\r\n" + INDENT + "\xBA" + Spaces(14) + "\x1B[0;36m" +
                     BULLET + "Your Sysop is Ann Walker" + BULLET + Spaces(14) + blue + "\xBA\r\n" +
                     INDENT + "\xBA" + Spaces(3) + "\x1B[1;31m" + BULLET +
                     "ZorVand! V2.02: Last Updated 91/03/05 at 07:15" + BULLET + Spaces(3) + blue +
                     "\xBA\r\n" + INDENT + "\xBA" + Spaces(creditPadding) + "\x1B[0;32m" + credit +
                     Spaces(creditPadding) + blue + "\xBA\r\n" + junction + INDENT +
                     "\xBA\x1B[1;33m Rank     Door Name" + Spaces(22) + "Used     Average " + blue +
                     "\xBA\r\n" + junction;
  EXPECT_EQ(header.Ansi, ansi);
}

TEST(ScreenHeaderTest, TheCreditFillsTheFrame) {
  EXPECT_EQ(CreditText().size() % 2, 0u) << CreditText();
  EXPECT_LE(CreditText().size(), 52u) << CreditText();
  auto state = ScreenState();
  std::vector<std::string> lines = VisibleLines(Header(*state, "ZORVIST").Plain);
  ASSERT_EQ(lines.size(), 8u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), 70u) << "line " << i + 1 << ": " << lines[i];
    EXPECT_EQ(lines[i][69], i == 5 || i == 7 ? '\xB9' : '\xBA') << "line " << i + 1;
  }
}

// ZORVIST ranks callers, so ColumnTitles picks "User Name"; it is as long as "Door Name", and the
// gap of 22 stays.
TEST(ScreenHeaderTest, UsersHeaderNamesItsList) {
  auto state = ScreenState();
  std::vector<std::string> lines = VisibleLines(Header(*state, "ZORVIST").Plain);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], INDENT + "\xBA" + Spaces(12) + BULLET + "Top Door User for Harbour BB" +
                          BULLET + Spaces(12) + "\xBA");
  EXPECT_EQ(lines[6], INDENT + "\xBA Rank     User Name" + Spaces(22) + "Used     Average \xBA");
}

// A name of odd length gets one space at its end in the context: "Night Owl" grows to 10, the
// title to 28 and its bulleted text to 34, so 12 spaces stand on each side. An empty name stays
// empty: 18 + 6 = 24 leaves 17.
TEST(ScreenHeaderTest, NamesArePaddedToAnEvenLengthAndCentred) {
  static const struct {
    const char* label;
    std::string systemName;
    std::string sysopName;
    std::string storedSystemName;  // as the screen context holds it
    std::string storedSysopName;
    int titlePadding;  // spaces on each side inside the frame
    int sysopPadding;
    std::size_t sysopWidth;  // of the visible sysop line
  } cases[] = {
      {"empty system name", "", "Ann Walker", "", "Ann Walker", 17, 14, 70},
      {"odd system name", "Night Owl", "Ann Walker", "Night Owl ", "Ann Walker", 12, 14, 70},
      {"30-character system name", std::string(30, 'S'), "Ann Walker", std::string(30, 'S'),
       "Ann Walker", 2, 14, 70},
      {"29-character system name", std::string(29, 'S'), "Ann Walker", std::string(29, 'S') + " ",
       "Ann Walker", 2, 14, 70},
      {"odd sysop name", "Harbour BB", "Ann Lee", "Harbour BB", "Ann Lee ", 12, 15, 70},
      {"34-character sysop name", "Harbour BB", std::string(34, 'A'), "Harbour BB",
       std::string(34, 'A'), 12, 2, 70},
      // 35 characters cannot grow: 55 characters between the frame, P is 1.
      {"35-character sysop name", "Harbour BB", std::string(35, 'A'), "Harbour BB",
       std::string(35, 'A'), 12, 1, 69},
      {"empty sysop name", "Harbour BB", "", "Harbour BB", "", 12, 19, 70},
  };
  for (const auto& c : cases) {
    auto state = ScreenState();
    state->Bbs.BbsSystemName = c.systemName;
    state->Bbs.BbsSysopName = c.sysopName;
    std::vector<std::string> lines = VisibleLines(Header(*state, "ZORVAND").Plain);
    ASSERT_EQ(lines.size(), 8u) << c.label;
    const ScreenContext context = ScreenContextOf(*state);
    EXPECT_EQ(context.BbsSystemName.View(), c.storedSystemName) << c.label;
    EXPECT_EQ(context.BbsSysopName.View(), c.storedSysopName) << c.label;
    EXPECT_EQ(state->Bbs.BbsSystemName.View(), c.systemName)
        << c.label << ": the run state keeps it";
    EXPECT_EQ(state->Bbs.BbsSysopName.View(), c.sysopName) << c.label << ": the run state keeps it";
    EXPECT_EQ(lines[1], INDENT + "\xBA" + Spaces(c.titlePadding) + BULLET + "Popular Door! for " +
                            c.storedSystemName + BULLET + Spaces(c.titlePadding) + "\xBA")
        << c.label;
    EXPECT_EQ(lines[2], INDENT + "\xBA" + Spaces(c.sysopPadding) + BULLET + "Your Sysop is " +
                            c.storedSysopName + BULLET + Spaces(c.sysopPadding) + "\xBA")
        << c.label;
    EXPECT_EQ(lines[2].size(), c.sysopWidth) << c.label;
  }
}

// The names are padded once, in the context: a header leaves nothing behind
// for the next one to find.
TEST(ScreenHeaderTest, EveryHeaderOfARunIsTheSame) {
  auto state = ScreenState();
  state->Bbs.BbsSystemName = "Night Owl";
  state->Bbs.BbsSysopName = "Ann Lee";
  WrittenPair first = Header(*state, "ZORVAND");
  WrittenPair second = Header(*state, "ZORVAND");
  EXPECT_EQ(first.Ansi, second.Ansi);
  EXPECT_EQ(first.Plain, second.Plain);
  // The first space after Owl is the padding, the second opens the bullet.
  EXPECT_NE(first.Plain.find("Popular Door! for Night Owl " + BULLET), std::string::npos);
  EXPECT_EQ(state->Bbs.BbsSystemName.View(), "Night Owl");
  EXPECT_EQ(state->Bbs.BbsSysopName.View(), "Ann Lee");
}

TEST(ScreenHeaderTest, AStampOfOddLengthLeavesTheFrameOneColumnShort) {
  auto state = ScreenState();
  // Nothing pads the stamp as the names are padded. Of the 58 - 51 = 7 columns left, each side
  // gets 3 and the division drops the odd one.
  state->ProgramVersion = "2.2";  // T of 51 characters: P is 3, the line 69 wide
  std::vector<std::string> lines = VisibleLines(Header(*state, "ZORVAND").Plain);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], INDENT + "\xBA" + Spaces(3) + BULLET +
                          "ZorVand! V2.2: Last Updated 91/03/05 at 07:15" + BULLET + Spaces(3) +
                          "\xBA");
}

// The update's date and time as the stamp has always given them, from the
// clock that the report holds: the two-digit year, and each part with its
// zero in front.
TEST(ScreenHeaderTest, TheStampIsTheReportsUpdate) {
  // Times with 59 seconds show that the stamp drops the seconds without rounding: 23:59:59 stays
  // 23:59 on the same day.
  static const struct {
    platform::LocalTime updated;
    const char* stamp;
  } cases[] = {
      {{2026, 12, 20, 8, 30, 15}, "ZorVand! V2.02: Last Updated 26/12/20 at 08:30"},
      {{2005, 1, 9, 7, 5, 59}, "ZorVand! V2.02: Last Updated 05/01/09 at 07:05"},
      {{2026, 12, 20, 23, 59, 59}, "ZorVand! V2.02: Last Updated 26/12/20 at 23:59"},
      {{1999, 10, 1, 0, 0, 0}, "ZorVand! V2.02: Last Updated 99/10/01 at 00:00"},
  };
  auto state = ScreenState();
  for (const auto& c : cases) {
    const report::Report report = report::ReportOf(*state, c.updated, core::DateOf(c.updated));
    EXPECT_EQ(MakeScreenContext(report, true, true).Stamp, c.stamp) << c.stamp;
  }
}

// DATEFORMAT: the day of the update in each of its forms; the longest still
// centred in the frame.
TEST(ScreenHeaderTest, TheStampInEachDateFormat) {
  // On 9 January 2005 the day, month and year all differ, so parts in a wrong order show. The
  // four-digit year makes the stamp 48 characters, two more than the other forms; with its bullets
  // it takes 54, which leaves 2 on each side.
  static const struct {
    core::DateFormat form;
    const char* stamp;
  } cases[] = {
      {core::DateFormat::YyMmDd, "ZorVand! V2.02: Last Updated 05/01/09 at 07:05"},
      {core::DateFormat::DdMmYy, "ZorVand! V2.02: Last Updated 09/01/05 at 07:05"},
      {core::DateFormat::MmDdYy, "ZorVand! V2.02: Last Updated 01/09/05 at 07:05"},
      {core::DateFormat::YyyyMmDd, "ZorVand! V2.02: Last Updated 2005-01-09 at 07:05"},
  };
  const platform::LocalTime updated{2005, 1, 9, 7, 5, 59};
  for (const auto& c : cases) {
    auto state = ScreenState();
    // Set before the report and the context are made, since both calls are handed these settings.
    state->Settings.DateForm = c.form;
    const report::Report report = report::ReportOf(*state, updated, core::DateOf(updated));
    const ScreenContext context = RunScreenContext(state->Settings, report);
    EXPECT_EQ(context.Stamp, c.stamp);
    std::string screen;
    WriteScreenHeader(screen, *BulletinNamed("ZORVIST"), PlainPalette(), context);
    std::vector<std::string> lines = VisibleLines(screen);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3].size(), 70u) << lines[3];
    EXPECT_NE(lines[3].find(c.stamp), std::string::npos) << lines[3];
  }
}

// Each control character becomes one space, so the length of 12 counts in full towards the
// centring: 18 + 12 + 6 = 36 leaves 11 on each side of the title. 0x81 is above the control range
// and passes unchanged.
TEST(ScreenHeaderTest, ControlCharactersInNamesAreShownAsSpaces) {
  auto state = ScreenState();
  state->Bbs.BbsSystemName = "Evil\x1B[2JBBS\x01";    // 12 characters
  // A hex escape runs on over any hex digits behind it: \x7F ends where it does because W is not
  // one.
  state->Bbs.BbsSysopName = "Ann\x7FWalker\x0C\x81";  // 12, with a code page 437 letter
  WrittenPair header = Header(*state, "ZORVAND");
  std::vector<std::string> lines = VisibleLines(header.Plain);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], INDENT + "\xBA" + Spaces(11) + BULLET + "Popular Door! for Evil [2JBBS " +
                          BULLET + Spaces(11) + "\xBA");
  EXPECT_EQ(lines[2], INDENT + "\xBA" + Spaces(13) + BULLET + "Your Sysop is Ann Walker \x81" +
                          BULLET + Spaces(13) + "\xBA");
  // Only the clear code and the colour codes are control characters.
  std::string visible = WithoutEscapes(header.Ansi);
  // The ANSI form clears by escape sequence, so even the form feed can be searched for; the plain
  // form opens with one. The length 4 is the number of bytes in the set.
  EXPECT_EQ(visible.find_first_of(std::string("\x01\x0C\x7F\x1B", 4)), std::string::npos);
  // The run state keeps the names as they were read.
  EXPECT_EQ(state->Bbs.BbsSystemName.View(), "Evil\x1B[2JBBS\x01");
  EXPECT_EQ(state->Bbs.BbsSysopName.View(), "Ann\x7FWalker\x0C\x81");
}

}  // namespace
}  // namespace zorvand::screens
