#include "store/user_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"

namespace zorvand::store {
namespace {

struct UserRun {
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  platform::FakePlatform os;
  PendingStats pending;
  UserRun() {
    core::ResetRunState(*state);
    os.Clock = {2026, 12, 20, 8, 0, 0};
  }
  core::Outcome loaded;  // the last Load's
  bool Load(const std::string& file) {
    os.AddFile(USER_STATS_FILE, file);
    loaded = LoadUserStats(*state, os);
    return static_cast<bool>(loaded);
  }
  std::string Save() {
    SaveUserStats(*state, os, pending);
    pending.Files.back()->Commit();
    return *os.Content(USER_STATS_FILE);
  }
};

std::string Entry(const std::string& name, const std::string& uses, const std::string& since) {
  return name + "\r\n" + uses + "\r\n" + since + "\r\n\r\n\r\n";
}

TEST(UserStatsTest, CountLines) {
  static const struct {
    const char* line;
    // Empty where the line must be refused, which differs from the 0 expected for a blank line.
    std::optional<int> uses;
  } cases[] = {
      {"12", 12},
      {"   12", 12},
      {"-3", -3},
      {"+4", 4},
      {"12 GAMES", 12},
      {"\t7\tX", 7},
      {"", 0},
      {"   ", 0},
      {"40000", 32767},
      {"-40000", -32768},
      {"99999999999999", 32767},
      {"ABC", std::nullopt},
      {"12ABC", std::nullopt},
      {"-", std::nullopt},
      {"$1E", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::int16_t> uses = ReadCountLine(c.line);
    // Must stop the test on a mismatch, because the value of both sides is read next.
    ASSERT_EQ(uses.has_value(), c.uses.has_value()) << "[" << c.line << "]";
    if (uses) {
      EXPECT_EQ(*uses, *c.uses) << "[" << c.line << "]";
    }
  }
}

TEST(UserStatsTest, LoadsEntriesInFileOrder) {
  UserRun run;
  // The last entry ends after its count, without even a line end, and the third has a name of 45
  // characters.
  ASSERT_TRUE(run.Load(Entry("DUMMY", "0", "") + Entry("BOB MARTIN", "   12 uses", "26121999") +
                       Entry(std::string(45, 'N'), "-3", "910301") + "CAROL DUNN\r\n5"));
  const core::UserTable& users = run.state->Users;
  EXPECT_EQ(users[1].Name, "DUMMY");
  EXPECT_EQ(users[1].Since, "");
  EXPECT_EQ(users[2].Name, "BOB MARTIN");
  EXPECT_EQ(users[2].Uses, 12);
  // The field holds six characters, so "26121999" keeps only its first six.
  EXPECT_EQ(users[2].Since, "261219");
  EXPECT_EQ(users[3].Name, std::string(40, 'N'));
  EXPECT_EQ(users[3].Uses, -3);
  EXPECT_EQ(users[4].Name, "CAROL DUNN");  // cut short by the end of the file, still loaded
  EXPECT_EQ(users[4].Uses, 5);
  EXPECT_EQ(users[4].Since, "");
  EXPECT_TRUE(users[5].Name.Empty());
}

TEST(UserStatsTest, EndsOfFile) {
  static const struct {
    const char* name;
    std::string file;
    int entries;
  } cases[] = {
      {"empty file", "", 0},
      {"ctrl-z after the last entry", Entry("DUMMY", "0", "") + "\x1A", 1},
      {"ctrl-z inside an entry, only line ends after it", "DUMMY\r\n0\r\n\x1A\r\n\r\n\x1A", 1},
      // A DOS tool ended the file, and another program appended to it.
      {"ctrl-z between entries", Entry("DUMMY", "0", "") + "\x1A" + Entry("BOB", "1", ""), 2},
      {"line feeds only", "DUMMY\n0\n\n\n\nBOB\n1\n261220\n\n\n", 2},
  };
  for (const auto& c : cases) {
    UserRun run;
    ASSERT_TRUE(run.Load(c.file)) << c.name;
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_EQ(run.state->Users[slot].Name.Empty(), slot > c.entries)
          << c.name << " slot " << slot;
    }
  }
}

// A Ctrl-Z in a name or a date would end the text of the file that a
// later run reads, and every caller after it with it: one read, as an
// editor may leave it, is held and written as a space, and the file written
// loads back into the same callers.
TEST(UserStatsTest, ACtrlZInAnEntryIsASpace) {
  static const struct {
    const char* name;
    std::string file;
    std::string saved;
  } cases[] = {
      {"in names",
       Entry("DUMMY", "0", "261201") + Entry("HAL\x1AJORDAN\x1A", "3", "261210") +
           Entry("BOB MARTIN", "2", "261211"),
       Entry("DUMMY", "0", "261201") + Entry("HAL JORDAN ", "3", "261210") +
           Entry("BOB MARTIN", "2", "261211")},
      // The date of the last entry, with a note on a line that is not
      // kept after it: written as read, it would end the file written.
      {"in a date", Entry("DUMMY", "0", "261201") + "BOB MARTIN\r\n2\r\n2612\x1A\r\nnote\r\n\r\n",
       Entry("DUMMY", "0", "261201") + Entry("BOB MARTIN", "2", "2612 ")},
  };
  for (const auto& c : cases) {
    UserRun run;
    ASSERT_TRUE(run.Load(c.file)) << c.name;
    EXPECT_EQ(run.Save(), c.saved) << c.name;
    UserRun again;
    ASSERT_TRUE(again.Load(c.saved)) << c.name;
    EXPECT_EQ(again.Save(), c.saved) << c.name;
  }
}

TEST(UserStatsTest, ACountThatIsNoNumberIsAnIoError) {
  UserRun run;
  try {
    run.Load(Entry("DUMMY", "0", "") + Entry("BOB", "abc", ""));
    ADD_FAILURE() << "accepted";
  } catch (const platform::IoError& error) {
    EXPECT_EQ(error.Code(), platform::DOS_INVALID_NUMBER);
    EXPECT_EQ(error.Path(), "ZORVIST.DAT");
    EXPECT_EQ(error.Reason(), "line 7 is not a number") << "the count of the second entry";
  }
}

// Only the callers' counts decide, read as a run reads them: the
// placeholder's 0 and its date, written or not, count nothing.
TEST(UserStatsTest, AFileCountsNothingWhileEveryCountIsZero) {
  const std::string placeholder = Entry("DUMMY", "0", "");
  const struct {
    const char* Label;
    std::string File;
    bool CountsNothing;
  } cases[] = {
      {"as /I writes it", placeholder, true},
      {"after a run that counted no entry", Entry("DUMMY", "0", "261220"), true},
      {"empty", "", true},
      {"a count line that is blank", Entry("DUMMY", "  ", ""), true},
      {"an entry cut short after its name", placeholder + "BOB MARTIN\r\n", true},
      {"lone line feeds", "DUMMY\n0\n\n\n\n", true},
      {"a caller with uses", placeholder + Entry("BOB MARTIN", "3", "261219"), false},
      {"a count after blanks", placeholder + Entry("BOB MARTIN", " 1", "261219"), false},
      {"a negative count", placeholder + Entry("MINUS ONE", "-1", "910301"), false},
      {"a count that is no number", placeholder + Entry("BOB", "abc", ""), false},
      // The reader looks past a Ctrl-Z to tell whether it ends the text.
      {"ended by a Ctrl-Z and line ends", placeholder + "\x1A\r\n\x1A", true},
      {"a caller after a stray Ctrl-Z", placeholder + "\x1A" + Entry("BOB MARTIN", "3", "261219"),
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserFileCountsNothing(c.File), c.CountsNothing) << c.Label;
  }
}

TEST(UserStatsTest, MoreUsersThanSlotsStopsTheRun) {
  std::string file;
  for (int i = 0; i < 1000; ++i) file += Entry("CALLER " + std::to_string(i), "1", "261201");
  UserRun full;
  EXPECT_TRUE(full.Load(file));
  EXPECT_EQ(full.state->Users[1000].Name, "CALLER 999");

  UserRun over;
  ASSERT_FALSE(over.Load(file + Entry("ONE TOO MANY", "1", "261201")));
  EXPECT_EQ(over.os.Terminal.Output, " \xFE Processing Zorvand User File\n");
  EXPECT_EQ(over.loaded.Refused().Words, "ZORVIST.DAT holds more than 1000 users");
  EXPECT_EQ(over.loaded.Refused().Why,
            "the user statistics ZORVIST.DAT hold more than 1000 callers, and no caller may be "
            "dropped: nothing was written");
  EXPECT_EQ(over.loaded.Refused().Status, 1);
}

TEST(UserStatsTest, SaveWritesEveryCallerAndDatesNewOnes) {
  UserRun run;
  core::UserTable& users = run.state->Users;
  users[1] = {"DUMMY", 0, ""};
  users[2] = {"BOB MARTIN", 12, "261219"};
  users[3] = {"NEW CALLER", 1, ""};
  // A hand-edited negative count ranks below the free slots; it is kept.
  users[1000] = {"MINUS ONE", -1, "910301"};
  std::string file = run.Save();
  // Slots 4 to 999 have no name and leave no gap: the entry of slot 1000 follows directly on that
  // of slot 3.
  EXPECT_EQ(file, Entry("DUMMY", "0", "261220") + Entry("BOB MARTIN", "12", "261219") +
                      Entry("NEW CALLER", "1", "261220") + Entry("MINUS ONE", "-1", "910301"));
  EXPECT_EQ(users[3].Since, "261220");
  EXPECT_EQ(run.os.Terminal.Output, " \xFE Updating Zorvand User File\n");
}

TEST(UserStatsTest, RoundTrip) {
  UserRun first;
  core::UserTable& users = first.state->Users;
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    // Uses run from 499 down to -500, so negative counts make the trip too, and the byte 0x81
    // tests names beyond ASCII. The day part lies between 10 and 29, which keeps each Since at six
    // digits.
    users[slot] = {"CALLER \x81" + std::to_string(slot), static_cast<std::int16_t>(500 - slot),
                   "2612" + std::to_string(10 + slot % 20)};
  }
  std::string file = first.Save();
  UserRun second;
  ASSERT_TRUE(second.Load(file));
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    const core::UserSlot& a = first.state->Users[slot];
    const core::UserSlot& b = second.state->Users[slot];
    ASSERT_TRUE(a.Name == b.Name && a.Uses == b.Uses && a.Since == b.Since) << slot;
  }
  // Every slot already has a Since, so saving adds no dates and the second file must match the
  // first byte for byte.
  EXPECT_EQ(second.Save(), file);
}

}  // namespace
}  // namespace zorvand::store
