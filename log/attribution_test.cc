/*
 * Checks how log lines, fed one after another, move the caller on line and credit doors and
 * callers. TwoDoors builds the tables, Attribute hands a line to the Attribution under test with
 * bytes after it that must not be read as text, and the outcome is read back from the run state,
 * which the Attribution changes in place. Door keys and caller names have to be set before the
 * Attribution is made, because its constructor builds the search and the index of callers from
 * them. The caller and the flags of a call carry over between lines, so the order of the lines is
 * part of each case.
 */
#include "log/attribution.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "log/opus_lines.h"

namespace zorvand::log {
namespace {

// Door 1 counts TW2002 and starts the line uncredited; door 2 counts LORD
// and starts the line credited already, so that its SeenThisCall shows
// whether the line cleared the flags.
// Attributes line as the scan hands it over: trimmed, followed by bytes of
// no account, here ones that would begin a door key if they were read.
void Attribute(Attribution& attribution, std::string_view line, int nameColumn) {
  std::string padded = std::string(line) + std::string(KeySearch::SEARCH_PADDING, 'T');
  // A whole door key stands right behind the last character. A search that counted a hit there
  // would credit door 1 and break the cases that expect no use of it.
  padded.replace(line.size(), 6, "TW2002");
  // The view ends where the line does; the padding is there to be readable, not to be part of the
  // text.
  attribution.AttributeTrimmed(std::string_view(padded.data(), line.size()), nameColumn);
}

std::unique_ptr<core::RunState> TwoDoors() {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Doors[1].LogKey = "TW2002";
  state->Doors[2].LogKey = "LORD";
  // This flag is set before any Attribution exists, so it is not among the slots that one has
  // credited itself. It gets cleared only because the first name taken clears the flags of the
  // whole table.
  state->Doors[2].SeenThisCall = true;
  // Slot 1 holds a placeholder, so the first new caller goes to slot 2.
  state->Users[1].Name = "DUMMY";
  return state;
}

// Each case is one line applied to a fresh state. A name is taken from column 24 to two before
// "ON-LINE": for ANN WALKER that word is at column 35, and 35 - 24 - 1 = 10 characters. Where the
// result is zero or less, the name is empty, yet taking it still clears the flags, as the cases
// with an empty name and flagsCleared true show. "BACK ON-LINE" at the very end of a line takes no
// name, because the space after it is missing.
TEST(AttributionTest, CallerFromLineToLine) {
  static const struct {
    const char* name;
    const char* before;
    const char* line;
    const char* after;
    // Whether a name was taken, even an empty one. A line that only ends a call leaves the flags
    // as they are.
    bool flagsCleared;
    int tw2002Uses;
  } cases[] = {
      {"empty, on-line", "", "> 14 JAN 08:05:30 RA   ANN WALKER ON-LINE AT 2400 BAUD", "ANN WALKER",
       true, 0},
      {"empty, back on-line with a space after", "",
       "> 14 JAN 08:05:30 RA   ANN WALKER BACK ON-LINE AT 2400", "ANN WALKER BACK", true, 0},
      {"empty, back on-line at the end", "", "+ 14 JAN 08:31:02 RA   ANN WALKER BACK ON-LINE", "",
       false, 0},
      {"empty, no marker, a door", "", "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 (NODE 1)", "",
       false, 0},
      {"empty, on-line and a door", "", "> 14 JAN 08:05:30 RA   ANN WALKER ON-LINE TW2002",
       "ANN WALKER", true, 1},
      {"name, user off-line", "BOB MARTIN", "> 14 JAN 08:40:55 RA   USER OFF-LINE NOW", "", false,
       0},
      {"name, user off-line and a door", "BOB MARTIN",
       "> 14 JAN 08:40:55 RA   USER OFF-LINE AFTER TW2002", "", false, 0},
      {"name, on-line without back", "BOB MARTIN", "> 14 JAN 08:40:55 RA   GONE ON-LINE", "", false,
       0},
      {"name, a new caller on line", "BOB MARTIN",
       "> 14 JAN 09:02:00 EL01 FIONA MCKAY ON-LINE USING TELNET", "FIONA MCKAY", true, 0},
      {"name, off-line and on-line in one line", "BOB MARTIN",
       "> 14 JAN 09:02:00 RA   CAROL DUNN ON-LINE AT 2400, USER OFF-LINE", "CAROL DUNN", true, 0},
      {"name, back on-line with a space after", "BOB MARTIN",
       "> 14 JAN 08:31:02 RA   LOGGING BOB MARTIN BACK ON-LINE NOW", "BOB MARTIN", false, 0},
      {"name, back on-line at the end", "BOB MARTIN",
       "+ 14 JAN 08:31:02 RA   BOB MARTIN BACK ON-LINE", "BOB MARTIN", false, 0},
      {"name, back but user off-line", "BOB MARTIN",
       "> 14 JAN 08:31:02 RA   BACK AND USER OFF-LINE", "", false, 0},
      {"name, no marker, a door", "BOB MARTIN", "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 (NODE 1)",
       "BOB MARTIN", false, 1},
      {"name, no marker, a seen door", "BOB MARTIN", "> 14 JAN 08:06:10 RA   EXEC DOOR LORD",
       "BOB MARTIN", false, 0},
      {"on-line one column after the name column", "", "> 14 JAN 08:05:30 RA    ON-LINE TW2002", "",
       true, 0},
      {"on-line just after one character", "", "> 14 JAN 08:05:30 RA   X ON-LINE TW2002", "X", true,
       1},
      {"first on-line before the name column", "",
       "> 14 JAN 08:05:30 ON-LINE RA ANN WALKER ON-LINE AT 2400", "", true, 0},
      {"name keeps its spaces", "", "> 14 JAN 08:05:30 RA    ANN  WALKER  ON-LINE AT 2400",
       " ANN  WALKER ", true, 0},
      {"name cut to 40 characters", "",
       "> 14 JAN 08:05:30 RA   ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ ON-LINE AT",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLM", true, 0},
  };
  for (const auto& c : cases) {
    auto state = TwoDoors();
    // The caller is set directly, as if taken from an earlier line, so the flag of door 2 is still
    // up when the line comes.
    state->CurrentCaller = c.before;
    Attribution attribution(*state);
    Attribute(attribution, c.line, OPUS_NAME_COLUMN);
    EXPECT_EQ(state->CurrentCaller.View(), std::string_view(c.after)) << c.name;
    EXPECT_EQ(!state->Doors[2].SeenThisCall, c.flagsCleared) << c.name;
    EXPECT_EQ(state->Doors[1].Uses, c.tw2002Uses) << c.name;
    // Zero in all cases: the only line with LORD in it comes while that door counts as already
    // entered in this call.
    EXPECT_EQ(state->Doors[2].Uses, 0) << c.name;
  }
}

// The uses of doors 1 to 4 and the user slots after the placeholder, as
// "2 0 1 0 | ANN WALKER 3, BOB MARTIN 1".
std::string Uses(const core::RunState& state) {
  // The text stops at the first slot without a name, as new callers fill the table from slot 2
  // without gaps. With no callers it ends in the bare "|".
  std::string text;
  for (int slot = 1; slot <= 4; ++slot) text += std::to_string(state.Doors[slot].Uses) + " ";
  text += "|";
  // The bound is tested before the slot is read, so a full table ends the loop without a look past
  // its last slot.
  for (int slot = 2; slot <= core::MAX_USERS && !state.Users[slot].Name.Empty(); ++slot) {
    text += (slot == 2 ? " " : ", ") + std::string(state.Users[slot].Name.View()) + " " +
            std::to_string(state.Users[slot].Uses);
  }
  return text;
}

// A door counts once from one name taken to the next, and the caller gets one use for each door
// credited. A line that says the caller is back takes no new name, so entries after it belong to
// the same call. The next caller's line ends a call even without "USER OFF-LINE", and the same
// door then counts again, for the new caller.
TEST(AttributionTest, CreditsOncePerDoorAndCall) {
  const std::string ann = "> 14 JAN 08:05:30 RA   ANN WALKER ON-LINE AT 2400 BAUD";
  const std::string bob = "> 14 JAN 09:05:30 RA   BOB MARTIN ON-LINE AT 14400 BAUD";
  const std::string tw = "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 (NODE 1)";
  const std::string lord = "> 14 JAN 08:07:10 RA   EXEC DOOR LORD";
  const std::string back = "+ 14 JAN 08:31:02 RA   ANN WALKER BACK ON-LINE";
  const std::string off = "> 14 JAN 08:40:55 RA   USER OFF-LINE";
  static const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* uses;
  } cases[] = {
      {"three entries in one call", {ann, tw, back, tw, tw}, "1 0 0 0 | ANN WALKER 1"},
      {"a new call before the third", {ann, tw, tw, off, ann, tw}, "2 0 0 0 | ANN WALKER 2"},
      {"a door while nobody is on line", {tw, ann, off, tw}, "0 0 0 0 |"},
      {"two doors in one line",
       {ann, "> 14 JAN 08:06:10 RA   EXEC LORD THEN TW2002"},
       "1 1 0 0 | ANN WALKER 2"},
      {"two callers", {ann, tw, lord, bob, lord}, "1 2 0 0 | ANN WALKER 2, BOB MARTIN 1"},
      {"two slots with the same key",
       {ann, "> 14 JAN 08:06:10 RA   EXEC GWAR NOW"},
       "0 0 1 1 | ANN WALKER 2"},
      {"an empty name credits nothing",
       {"> 14 JAN 08:05:30 RA    ON-LINE AT 2400", tw, ann, tw},
       "1 0 0 0 | ANN WALKER 1"},
      {"a call cut by the name of the next caller",
       {ann, tw, bob, tw},
       "2 0 0 0 | ANN WALKER 1, BOB MARTIN 1"},
  };
  for (const auto& c : cases) {
    auto state = TwoDoors();
    // Doors 3 and 4 share a key, so one hit in a line credits both of them and gives the caller
    // two uses.
    state->Doors[3].LogKey = "GWAR";
    state->Doors[4].LogKey = "GWAR";
    state->Doors[5].Name = "NO KEY";  // a slot without a key is never credited
    // Made after the keys above are set, as keys added later would not be searched for.
    Attribution attribution(*state);
    // One Attribution takes all lines of a case, since it remembers which doors and which caller
    // slot the call has used.
    for (const std::string& line : c.lines) Attribute(attribution, line, OPUS_NAME_COLUMN);
    EXPECT_EQ(Uses(*state), c.uses) << c.name;
    EXPECT_EQ(state->Doors[5].Uses, 0) << c.name;
    EXPECT_FALSE(attribution.UserTableFull()) << c.name;
  }
}

TEST(AttributionTest, CallersInTheUserTable) {
  auto state = TwoDoors();
  // Slots 2 to 57 are filled, which makes 58 the first free one, where the new caller is expected.
  for (int slot = 2; slot <= 57; ++slot) state->Users[slot].Name = "CALLER " + std::to_string(slot);
  state->Users[9].Name = "ANN WALKER";
  state->Users[9].Uses = 4;
  state->Users[30].Name = "ANN WALKER";  // twice in the file: both are credited
  state->Users[30].Uses = 32767;
  // A longer name that starts with the caller's must not be taken for the caller.
  state->Users[31].Name = "ANN WALKERS";
  state->Users[31].Since = "261201";
  Attribution attribution(*state);
  // Two calls: a caller already in the table enters one door, then a new one enters two doors with
  // a single line.
  for (const char* line : {"> 14 JAN 08:05:30 RA   ANN WALKER ON-LINE AT 2400 BAUD",
                           "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 (NODE 1)",
                           "> 14 JAN 09:05:30 RA   NEW CALLER ON-LINE AT 2400 BAUD",
                           "> 14 JAN 09:06:10 RA   EXEC DOOR TW2002 AND LORD"}) {
    Attribute(attribution, line, OPUS_NAME_COLUMN);
  }
  EXPECT_EQ(state->Users[9].Uses, 5);
  EXPECT_EQ(state->Users[30].Uses, 32767);  // counts stop at 32767
  EXPECT_EQ(state->Users[31].Uses, 0);
  EXPECT_EQ(state->Users[58].Name, "NEW CALLER");
  // Two doors in one line give two uses. The second credit goes to the slot found by the first, so
  // no second entry appears in slot 59.
  EXPECT_EQ(state->Users[58].Uses, 2);
  // A caller added here gets a name and a count, but no date.
  EXPECT_TRUE(state->Users[58].Since.Empty());
  EXPECT_TRUE(state->Users[59].Name.Empty());
  EXPECT_EQ(state->Doors[1].Uses, 2);
  // LORD counts although its flag was up at the start, because taking the first caller's name
  // cleared it.
  EXPECT_EQ(state->Doors[2].Uses, 1);
}

TEST(AttributionTest, FrontDoorNameColumn) {
  auto state = TwoDoors();
  Attribution attribution(*state);
  // The name starts at column 13 and "ON-LINE" at column 24, so 24 - 13 - 1 = 10 characters are
  // taken.
  Attribute(attribution, "> 08:05:30  ANN WALKER ON-LINE AT 2400 BAUD", 13);
  EXPECT_EQ(state->CurrentCaller, "ANN WALKER");
}

TEST(AttributionTest, DoorCountStopsAtTheLimit) {
  auto state = TwoDoors();
  // One below the limit, so the first of the three calls reaches it and the other two must leave
  // the count where it is.
  state->Doors[1].Uses = 32766;
  Attribution attribution(*state);
  for (int call = 0; call < 3; ++call) {
    // This line starts a new call each time, even with the same name; without it the door would
    // count only once in the whole loop.
    Attribute(attribution, "> 14 JAN 08:05:30 RA   ANN WALKER ON-LINE AT 2400 BAUD", 24);
    Attribute(attribution, "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 (NODE 1)", 24);
  }
  EXPECT_EQ(state->Doors[1].Uses, 32767);
  // The caller still gets a use for each call, although the door's own count no longer moves.
  EXPECT_EQ(state->Users[2].Uses, 3);
}

// A new caller with all slots in use: the door keeps its credit, the caller
// gets none, and the table says so.
TEST(AttributionTest, FullUserTable) {
  auto state = TwoDoors();
  for (int slot = 2; slot <= core::MAX_USERS; ++slot) {
    state->Users[slot].Name = "CALLER " + std::to_string(slot);
  }
  Attribution attribution(*state);
  // A caller who is already in the full table is found and credited as usual; only a new name
  // needs a free slot.
  Attribute(attribution, "> 14 JAN 08:05:30 RA   CALLER 77 ON-LINE AT 2400 BAUD", 24);
  Attribute(attribution, "> 14 JAN 08:06:10 RA   EXEC DOOR TW2002 (NODE 1)", 24);
  // A full table alone does not raise the flag. It goes up when a new caller has to be turned
  // away.
  EXPECT_FALSE(attribution.UserTableFull());
  EXPECT_EQ(state->Users[77].Uses, 1);

  Attribute(attribution, "> 14 JAN 09:05:30 RA   ANN WALKER ON-LINE AT 2400 BAUD", 24);
  // Two doors are credited here, so the caller is looked up twice without success, and neither
  // door may lose its use.
  Attribute(attribution, "> 14 JAN 09:06:10 RA   EXEC DOOR TW2002 AND LORD", 24);
  EXPECT_TRUE(attribution.UserTableFull());
  EXPECT_EQ(state->Doors[1].Uses, 2);
  EXPECT_EQ(state->Doors[2].Uses, 1);
  // The search covers the placeholder's slot too, so the new name must not have replaced anybody
  // either.
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    ASSERT_NE(state->Users[slot].Name, "ANN WALKER") << "slot " << slot;
  }
}

// The scan hands over lines trimmed but not raised: the same lines in mixed
// case leave the same caller, flags and uses as their upper-cased forms do,
// and a caller's name is taken raised.
TEST(AttributionTest, MixedCaseLinesAsTheirUpperCase) {
  const std::vector<std::string> lines = {
      "> 14 Jan 08:05:30 RA   Ann Walker on-line at 2400 baud",
      "> 14 Jan 08:06:10 RA   Exec door tw2002 (node 1)",
      "+ 14 Jan 08:31:02 RA   Ann Walker back on-line",
      "> 14 Jan 08:07:10 RA   Executing door lord",
      "> 14 Jan 08:40:55 RA   User Off-Line",
      "> 14 Jan 08:41:00 RA   Exec door TW2002 while nobody is on",
      "> 14 Jan 09:02:00 EL01 fIONA mCkAY On-Line using telnet (203.0.113.7)",
      "> 14 Jan 09:03:00 EL01 OS shell : C:\\COMMAND.COM /C \\RA\\DOORS\\gwar.BAT",
      "> 14 Jan 09:04:00 EL01 Logging fIONA mCkAY back on-line",
      "> 14 Jan 09:05:30 RA   an extraordinarily long name of a caller who never ends on-line at "
      "2400",
      "> 14 Jan 09:06:10 RA   exec door lord and tw2002",
  };
  // Two states start out equal and get the same lines, one in capitals and one as written, so any
  // difference comes from the case of the letters.
  auto byUpperCase = TwoDoors();
  auto byMixedCase = TwoDoors();
  for (auto* state : {byUpperCase.get(), byMixedCase.get()}) state->Doors[3].LogKey = "GWAR";
  Attribution upperCase(*byUpperCase);
  Attribution mixedCase(*byMixedCase);
  for (const std::string& line : lines) {
    // The upper-cased text is a temporary that lives until the call returns, which is enough
    // because Attribute copies the line.
    Attribute(upperCase, core::UpperCase(line).View(), OPUS_NAME_COLUMN);
    Attribute(mixedCase, line, OPUS_NAME_COLUMN);
    // An assertion that stops the test, since after the first difference the following lines would
    // only repeat it.
    ASSERT_EQ(byMixedCase->CurrentCaller.View(), byUpperCase->CurrentCaller.View()) << line;
    for (int slot = 1; slot <= 3; ++slot) {
      ASSERT_EQ(byMixedCase->Doors[slot].SeenThisCall, byUpperCase->Doors[slot].SeenThisCall)
          << line;
    }
    ASSERT_EQ(Uses(*byMixedCase), Uses(*byUpperCase)) << line;
  }
  // The first call enters TW2002 and LORD, and TW2002 with nobody on line adds nothing. The second
  // call enters GWAR. The last caller's name is cut after 40 characters, at the end of the word
  // CALLER, and enters LORD and TW2002 again. That makes 2, 2 and 1 uses, and fixes the result
  // itself, not only that both states agree.
  EXPECT_EQ(Uses(*byMixedCase),
            "2 2 1 0 | ANN WALKER 2, FIONA MCKAY 1, AN EXTRAORDINARILY LONG NAME OF A CALLER 2");
}

}  // namespace
}  // namespace zorvand::log
