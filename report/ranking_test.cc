/*
 * Ranks small door and user tables and checks which slot each name ends in. The door tests go
 * through RankedDoors, which fills a reset state from slot 1, ranks it and reads the named slots
 * back in order. The user test fills its slots directly, since it also checks that slot 1 stays
 * put.
 */
#include "report/ranking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace zorvand::report {
namespace {

struct Ranked {
  std::string Name;
  // The count on the way into RankedDoors, the slot number on the way out.
  int Uses;
};

// Door names must be distinct and not empty: the date check finds a door's original position by
// the first matching name, and slots without a name are skipped.
std::vector<Ranked> RankedDoors(const std::vector<Ranked>& doors) {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  for (std::size_t i = 0; i < doors.size(); ++i) {
    state->Doors[i + 1].Name = doors[i].Name;
    state->Doors[i + 1].Uses = static_cast<std::int16_t>(doors[i].Uses);
    state->Doors[i + 1].Since = "2612" + std::to_string(10 + i);
  }
  platform::FakeConsole console;
  RankDoors(*state, console);
  EXPECT_EQ(console.Output, " \xFE Sorting Doors (In Memory)\n");
  std::vector<Ranked> result;
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    const core::DoorSlot& door = state->Doors[slot];
    if (!door.Name.Empty()) {
      // The date moves with its door.
      std::size_t original = 0;
      while (original < doors.size() && doors[original].Name != door.Name.View()) ++original;
      EXPECT_EQ(door.Since, "2612" + std::to_string(10 + original)) << door.Name.View();
      result.push_back({std::string(door.Name.View()), slot});
    }
  }
  return result;
}

TEST(RankingTest, DoorsByUsesEqualCountsKeepTheirOrder) {
  std::vector<Ranked> ranked = RankedDoors({{"FIRST FIVE", 5}, {"SEVEN", 7}, {"SECOND FIVE", 5}});
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].Name, "SEVEN");
  EXPECT_EQ(ranked[1].Name, "FIRST FIVE");
  EXPECT_EQ(ranked[2].Name, "SECOND FIVE");
  EXPECT_EQ(ranked[2].Uses, 3);  // the slot it ends in
}

// Empty slots count 0, so the stable sort leaves them after ZERO, which stood before them, and
// ahead of -2. ONE and ZERO take slots 1 and 2, the empty ones 3 to 99, and MINUS TWO the last,
// 100.
TEST(RankingTest, ANegativeDoorSinksBelowTheEmptySlots) {
  std::vector<Ranked> ranked = RankedDoors({{"MINUS TWO", -2}, {"ZERO", 0}, {"ONE", 1}});
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].Name, "ONE");
  EXPECT_EQ(ranked[1].Name, "ZERO");
  EXPECT_EQ(ranked[1].Uses, 2);  // a configured door with 0 stays ahead of the empty slots
  EXPECT_EQ(ranked[2].Name, "MINUS TWO");
  EXPECT_EQ(ranked[2].Uses, 100);
}

TEST(RankingTest, UsersFromSlotTwoThePlaceholderStays) {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  core::UserTable& users = state->Users;
  users[1] = {"DUMMY", 0, "261201"};
  users[2] = {"THREE", 3, "261202"};
  users[3] = {"NINE", 9, "261203"};
  users[4] = {"ALSO THREE", 3, "261204"};
  platform::FakeConsole console;
  RankUsers(*state, console);
  EXPECT_EQ(console.Output, " \xFE Sorting Users (In Memory)\n");
  EXPECT_EQ(users[1].Name, "DUMMY");
  EXPECT_EQ(users[2].Name, "NINE");
  EXPECT_EQ(users[2].Since, "261203");
  EXPECT_EQ(users[3].Name, "THREE");
  EXPECT_EQ(users[4].Name, "ALSO THREE");

  // A real caller in slot 1 is never moved, whatever its count.
  users[1] = {"FIFTY", 50, ""};
  // 80 is more than 50, so a sort that took in slot 1 would swap the two.
  users[2] = {"EIGHTY", 80, ""};
  RankUsers(*state, console);
  EXPECT_EQ(users[1].Name, "FIFTY");
  EXPECT_EQ(users[2].Name, "EIGHTY");
}

}  // namespace
}  // namespace zorvand::report
