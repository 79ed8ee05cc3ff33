// The rows of the doors and users bulletins: their columns, which doors and
// callers the report lists under which rank, and which row blinks.
#include "screens/bulletin_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_utils.h"
#include "tests/screen_checks.h"
#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

using testing::ScreenState;
using testing::VisibleLines;
using testing::WrittenPair;

const std::string INDENT(10, ' ');
// The blink code of the name column. It stands once in a blinking row, so the tests count such
// rows by it.
const std::string BLINK_GREEN = "\x1B[5;32m";

// The count must not be negative, as it turns into an unsigned length.
std::string Spaces(int n) { return std::string(n, ' '); }
std::string Dots(int n) { return std::string(n, '.'); }

// The rows of the bulletin of that name from the report of state on 5 March
// 1991.
WrittenPair Rows(const core::RunState& state, std::string_view bulletin) {
  // Both pointers are followed unchecked, so the name must be that of a bulletin whose list the
  // report holds. The lists since counting began are there without a history.
  const Bulletin& shown = *BulletinNamed(bulletin);
  const report::Report report = testing::ReportOf(state);
  return testing::WrittenInBothVariants([&](std::string& screen, const ScreenPalette& palette) {
    WriteRows(screen, palette, *shown.Rows, *report.List(shown.List));
  });
}

WrittenPair DoorRows(const core::RunState& state) { return Rows(state, "ZORVAND"); }
WrittenPair UserRows(const core::RunState& state) { return Rows(state, "ZORVIST"); }

// The date gives a span of 5 days up to 5 March. The tests that use this helper look at ranks,
// names and blinking, so the average does not matter to them.
void SetDoor(core::RunState& state, int slot, const char* name, std::int16_t uses = 1) {
  state.Doors[slot].Name = name;
  state.Doors[slot].Uses = uses;
  state.Doors[slot].Since = "910301";
}

void SetUser(core::RunState& state, int slot, std::string_view name, std::int16_t uses = 1) {
  state.Users[slot].Name = name;
  state.Users[slot].Uses = uses;
  state.Users[slot].Since = "910301";
}

// "rank name" for each row, from the visible columns 12 to 16 and the name
// from column 19 to its dot leader.
std::vector<std::string> RanksAndNames(const std::string& screen) {
  std::vector<std::string> rows;
  for (const std::string& line : VisibleLines(screen)) {
    // Ten columns of indent and one of frame come before the rank, so it starts at index 11. Its 5
    // columns and the gap of 2 put the name at 18.
    std::string rank(core::TrimLeadingSpaces(line.substr(11, 5)).View());
    // This works only for a name that has no dot and is shorter than its field of 32. A name that
    // fills the field has no leader, and the search would run on to the dot of the average.
    std::string name = line.substr(18, line.find('.', 18) - 18);
    rows.push_back(rank + " " + name);
  }
  return rows;
}

TEST(BulletinRowsTest, WorkedRows) {
  auto state = ScreenState();
  // 2 to 5 March is 4 days with both ends counted, so the averages are 12 / 4 = 3.00 and 3 / 4 =
  // 0.75.
  state->Doors[1] = {"TW2002", "TRADE WARS", 12, "910302"};  // a span of 4 days
  state->Doors[2] = {"GWAR", "GLOBAL WAR", 3, "910302"};
  WrittenPair rows = DoorRows(*state);

  // Each name has 10 characters, which leaves 22 dots of its field of 32. The cells add up to 58
  // columns: 5 + 2 for the rank, 32 for the name, 5 + 7 for the uses and 5 + 2 for the average.
  EXPECT_EQ(rows.Plain, INDENT + "\xBA    1  Trade Wars" + Dots(22) + "   12" + Spaces(7) +
                            " 3.00  \xBA\r\n" + INDENT + "\xBA    2  Global War" + Dots(22) +
                            "    3" + Spaces(7) + " 0.75  \xBA\r\n");
  // In the first row the name and the uses each have a blink code after their colour, while the
  // rank and the average have none. The second row has the same colours without the blink codes.
  EXPECT_EQ(rows.Ansi, INDENT + "\xBA\x1B[0;1m    1  \x1B[1;32m" + BLINK_GREEN + "Trade Wars" +
                           Dots(22) + "\x1B[1;31m\x1B[5;31m   12" + Spaces(7) +
                           "\x1B[1;36m 3.00  \x1B[0;m\x1B[1;34m\xBA\r\n" + INDENT +
                           "\xBA\x1B[0;1m    2  \x1B[1;32mGlobal War" + Dots(22) +
                           "\x1B[1;31m    3" + Spaces(7) +
                           "\x1B[1;36m 0.75  \x1B[0;m\x1B[1;34m\xBA\r\n");
}

// The date decides the divisor: 910303 gives 3 days, so 3 uses average 1.00, and the day itself
// gives one. A date one day ahead still counts as one day, 7.00 for 7 uses, but one five days
// ahead gives 0.00. A number too wide for its column is written whole: -32768 takes six columns
// where five are meant, and everything after it moves right.
TEST(BulletinRowsTest, RowColumns) {
  static const struct {
    const char* label;
    // Some names are split into two literals because a hex escape takes in every hex digit that
    // follows: without the split, the B of "BERT" would become part of the escape before it.
    std::string name;
    std::int16_t uses;
    const char* since;
    std::string row;  // visible, without the indent and line end
  } cases[] = {
      {"40-character name: no dots, the rest 8 columns right", std::string(40, 'X'), 5, "910305",
       "\xBA    1  X" + std::string(39, 'x') + "    5" + Spaces(7) + " 5.00  \xBA"},
      {"32-character name fills the field", std::string(32, 'X'), 5, "910305",
       "\xBA    1  X" + std::string(31, 'x') + "    5" + Spaces(7) + " 5.00  \xBA"},
      {"31-character name gets one dot", std::string(31, 'X'), 5, "910305",
       "\xBA    1  X" + std::string(30, 'x') + ".    5" + Spaces(7) + " 5.00  \xBA"},
      {"32767 uses fill their columns", "LORD", 32767, "910305",
       "\xBA    1  Lord" + Dots(28) + "32767" + Spaces(7) + "32767.00  \xBA"},
      {"-1 uses keep the sign", "LORD", -1, "910305",
       "\xBA    1  Lord" + Dots(28) + "   -1" + Spaces(7) + "-1.00  \xBA"},
      {"-32768 uses take six columns", "LORD", -32768, "910305",
       "\xBA    1  Lord" + Dots(28) + "-32768" + Spaces(7) + "-32768.00  \xBA"},
      {"250 uses on the first day", "LORD", 250, "910305",
       "\xBA    1  Lord" + Dots(28) + "  250" + Spaces(7) + "250.00  \xBA"},
      {"0 uses", "LORD", 0, "910201",
       "\xBA    1  Lord" + Dots(28) + "    0" + Spaces(7) + " 0.00  \xBA"},
      {"since-date after today", "LORD", 7, "910310",
       "\xBA    1  Lord" + Dots(28) + "    7" + Spaces(7) + " 0.00  \xBA"},
      {"since-date one day after today", "LORD", 7, "910306",
       "\xBA    1  Lord" + Dots(28) + "    7" + Spaces(7) + " 7.00  \xBA"},
      {"a tab does not start a word", "MR\tJOHN", 3, "910303",
       "\xBA    1  Mr john" + Dots(25) + "    3" + Spaces(7) + " 1.00  \xBA"},
      {"an escape is shown as a space", "EVIL\x1B[2J", 3, "910303",
       "\xBA    1  Evil [2j" + Dots(24) + "    3" + Spaces(7) + " 1.00  \xBA"},
      {"0x7F and 0x01 are shown as spaces",
       "A\x7F\x01"
       "B",
       3, "910303", "\xBA    1  A  b" + Dots(28) + "    3" + Spaces(7) + " 1.00  \xBA"},
      {"code page 437 letters stay",
       "\x81"
       "BERT",
       3, "910303",
       "\xBA    1  \x81"
       "bert" +
           Dots(27) + "    3" + Spaces(7) + " 1.00  \xBA"},
  };
  for (const auto& c : cases) {
    // Each case gets a state of its own, so no door of an earlier case is left in the table.
    auto state = ScreenState();
    state->Doors[1].Name = c.name;
    state->Doors[1].Uses = c.uses;
    state->Doors[1].Since = c.since;
    std::vector<std::string> lines = VisibleLines(DoorRows(*state).Plain);
    // This has to stop the test when it fails, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u) << c.label;
    EXPECT_EQ(lines[0], INDENT + c.row) << c.label;
  }
}

// A door's rank is its slot, so a skipped "NONE" leaves a gap: with it in slot 3 the ranks are 1,
// 2, 4. An empty name is different, as it ends the list, and a door behind it is not reached.
TEST(BulletinRowsTest, DoorRowsAreNumberedBySlot) {
  static const struct {
    const char* label;
    std::vector<std::string> names;  // slots from 1
    std::vector<std::string> rows;
  } cases[] = {
      {"a door named NONE keeps its place",
       {"TW", "LORD", "NONE", "BRE"},
       {"1 Tw", "2 Lord", "4 Bre"}},
      {"NONE in any case and with spaces", {"TW", " none ", "BRE"}, {"1 Tw", "3 Bre"}},
      {"the list ends at the first empty name", {"TW", "LORD", "", "BRE"}, {"1 Tw", "2 Lord"}},
      {"an empty slot 1 lists nothing", {"", "TW"}, {}},
      {"NONE in slot 1", {"NONE", "TW", "LORD"}, {"2 Tw", "3 Lord"}},
  };
  for (const auto& c : cases) {
    auto state = ScreenState();
    for (std::size_t i = 0; i < c.names.size(); ++i) SetDoor(*state, i + 1, c.names[i].c_str());
    EXPECT_EQ(RanksAndNames(DoorRows(*state).Plain), c.rows) << c.label;
  }
}

TEST(BulletinRowsTest, AFullDoorTableListsEveryDoor) {
  auto state = ScreenState();
  // Slots run from 1 up to and including MAX_DOORS. With no empty name to end the list, the size
  // of the table has to.
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) SetDoor(*state, slot, "DOOR");
  std::vector<std::string> rows = RanksAndNames(DoorRows(*state).Plain);
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows.back(), "100 Door");
}

// Callers are numbered as they are listed, so a skipped sysop leaves no gap. The limit counts
// listed callers, not slots: with 3 shown and the sysop in slot 3, Dave in slot 5 still gets the
// third row. Only the value 1 leaves the sysop out; 2 does not. Names match without regard to case
// or outer spaces, but "ANN  WALKER" with two inner spaces is another caller.
TEST(BulletinRowsTest, UserRowsAreNumberedByCounter) {
  static const struct {
    const char* label;
    std::int16_t usersShown;
    std::uint8_t excludeSysop;
    std::string sysop;
    std::vector<std::string> names;  // slots from 2
    std::vector<std::string> rows;
  } cases[] = {
      {"UsersShown 0", 0, 0, "Ann Walker", {"BOB", "CAROL"}, {}},
      {"UsersShown negative", -1, 0, "Ann Walker", {"BOB", "CAROL"}, {}},
      {"the sysop's place goes to the next caller",
       3,
       1,
       "Ann Walker",
       {"BOB", "ANN WALKER", "CAROL", "DAVE", "EVE"},
       {"1 Bob", "2 Carol", "3 Dave"}},
      {"ExcludeSysop 2 lists the sysop",
       3,
       2,
       "Ann Walker",
       {"BOB", "ANN WALKER", "CAROL", "DAVE"},
       {"1 Bob", "2 Ann Walker", "3 Carol"}},
      {"ExcludeSysop 0 lists the sysop",
       3,
       0,
       "Ann Walker",
       {"ANN WALKER", "BOB"},
       {"1 Ann Walker", "2 Bob"}},
      {"case and outer spaces do not count",
       5,
       1,
       "ANN WALKER",
       {" ann walker ", "BOB"},
       {"1 Bob"}},
      {"inner spaces count",
       5,
       1,
       "ANN WALKER",
       {"ANN  WALKER", "BOB"},
       {"1 Ann  Walker", "2 Bob"}},
      {"the padded sysop name still matches", 5, 1, "Ann Lee ", {"ANN LEE", "BOB"}, {"1 Bob"}},
      {"fewer callers than UsersShown",
       20,
       1,
       "Ann Walker",
       {"BOB", "CAROL"},
       {"1 Bob", "2 Carol"}},
      {"the list ends at the first empty name",
       20,
       1,
       "Ann Walker",
       {"BOB", "", "CAROL"},
       {"1 Bob"}},
  };
  for (const auto& c : cases) {
    auto state = ScreenState();
    state->Settings.UsersShown = c.usersShown;
    state->Bbs.ExcludeSysop = c.excludeSysop;
    state->Bbs.BbsSysopName = c.sysop;
    SetUser(*state, 1, "DUMMY", 0);
    // Slot 1 is taken by the entry set above, so the first name of the case goes to slot 2.
    for (std::size_t i = 0; i < c.names.size(); ++i) SetUser(*state, i + 2, c.names[i]);
    EXPECT_EQ(RanksAndNames(UserRows(*state).Plain), c.rows) << c.label;
  }
}

// Even a real name with the most uses is passed over in slot 1, and rank 1 goes to slot 2.
TEST(BulletinRowsTest, SlotOneIsNeverListed) {
  auto state = ScreenState();
  SetUser(*state, 1, "REAL CALLER", 900);
  SetUser(*state, 2, "BOB", 3);
  EXPECT_EQ(RanksAndNames(UserRows(*state).Plain), std::vector<std::string>{"1 Bob"});
}

TEST(BulletinRowsTest, AFullUserTableStopsAtItsLastSlot) {
  auto state = ScreenState();
  // The largest value the setting can hold, far above the number of slots, so only the end of the
  // table can stop the list.
  state->Settings.UsersShown = 32767;
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) SetUser(*state, slot, "CALLER");
  std::vector<std::string> rows = RanksAndNames(UserRows(*state).Plain);
  // One row fewer than the table has slots, as slot 1 is not listed.
  ASSERT_EQ(rows.size(), 999u);
  EXPECT_EQ(rows.back(), "999 Caller");
}

// Blinking goes by rank 1, not by the first row: with "NONE" in slot 1 the first row is ranked 2
// and nothing blinks.
TEST(BulletinRowsTest, OnlyTheFirstRowOfTheAnsiVariantBlinks) {
  static const struct {
    const char* label;
    std::vector<std::string> doors;
    int blinkingRows;
  } cases[] = {
      {"three doors", {"TW", "LORD", "BRE"}, 1},
      {"one door", {"TW"}, 1},
      {"slot 1 is NONE", {"NONE", "LORD", "BRE"}, 0},
  };
  for (const auto& c : cases) {
    auto state = ScreenState();
    for (std::size_t i = 0; i < c.doors.size(); ++i) SetDoor(*state, i + 1, c.doors[i].c_str());
    WrittenPair rows = DoorRows(*state);
    // The first match must lie before the first line end, which puts it in the first row, and
    // there must be no second one. The count below can therefore be only 0 or 1.
    std::size_t first = rows.Ansi.find(BLINK_GREEN);
    int blinking = first == std::string::npos ? 0 : 1;
    if (first != std::string::npos) {
      EXPECT_LT(first, rows.Ansi.find("\r\n")) << c.label << ": not the first row";
      EXPECT_EQ(rows.Ansi.find(BLINK_GREEN, first + 1), std::string::npos) << c.label;
      // The uses blink in red along with the name.
      EXPECT_NE(rows.Ansi.find("\x1B[5;31m"), std::string::npos) << c.label;
    }
    EXPECT_EQ(blinking, c.blinkingRows) << c.label;
  }
}

TEST(BulletinRowsTest, TheFirstUserRowBlinksToo) {
  auto state = ScreenState();
  SetUser(*state, 1, "DUMMY", 0);
  SetUser(*state, 2, "BOB", 9);
  SetUser(*state, 3, "CAROL", 4);
  std::string ansi = UserRows(*state).Ansi;
  // The name is part of the search, so the code has to stand directly before Bob: slot 2 of the
  // users, but rank 1.
  std::size_t first = ansi.find(BLINK_GREEN + "Bob");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(ansi.find(BLINK_GREEN, first + 1), std::string::npos);
}

}  // namespace
}  // namespace zorvand::screens
