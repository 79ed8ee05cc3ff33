#include "log/user_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "core/whole_number.h"

namespace zorvand::log {
namespace {

// The walk over all slots that the index stands in for.
bool CreditByWalking(core::UserTable& users, std::string_view name) {
  bool found = false;
  for (core::UserSlot& slot : users.Slots) {
    if (slot.Name.View() == name) {
      slot.Uses = core::SaturatingAdd16(slot.Uses, 1);
      found = true;
    }
  }
  if (found) return true;
  for (core::UserSlot& slot : users.Slots) {
    if (slot.Name.Empty()) {
      slot.Name = name;
      slot.Uses = 1;
      return true;
    }
  }
  return false;
}

void ExpectSameTables(const core::UserTable& got, const core::UserTable& want,
                      const std::string& label) {
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    ASSERT_EQ(got[slot].Name.View(), want[slot].Name.View()) << label << " slot " << slot;
    ASSERT_EQ(got[slot].Uses, want[slot].Uses) << label << " slot " << slot;
  }
}

TEST(UserIndexTest, CreditsAsAWalkOverAllSlotsWould) {
  static const struct {
    const char* name;
    int usedSlots;  // slots 1 to usedSlots hold names
    int everyGap;   // every so many slots among them is left free; 0 none
    int namePool;   // names drawn from a pool of this size
  } cases[] = {
      {"fresh table", 1, 0, 50},
      {"slots 1 to 57 used", 57, 0, 80},
      {"free slots between used ones", 400, 7, 600},
      {"names twice in the table", 300, 0, 120},
      {"nearly full", 990, 0, 1200},
      {"full", 1000, 0, 1100},
  };
  for (const auto& c : cases) {
    std::mt19937 random(c.usedSlots);
    auto name = [&] { return "CALLER " + std::to_string(random() % c.namePool); };
    auto walked = std::make_unique<core::UserTable>();
    for (int slot = 1; slot <= c.usedSlots; ++slot) {
      if (c.everyGap != 0 && slot % c.everyGap == 0) continue;
      (*walked)[slot].Name = name();
      (*walked)[slot].Uses = static_cast<std::int16_t>(random() % 3 == 0 ? 32766 : slot);
    }
    auto indexed = std::make_unique<core::UserTable>(*walked);
    UserIndex index(*indexed);
    for (int credit = 0; credit < 3000; ++credit) {
      std::string caller = name();
      ASSERT_EQ(index.CreditCallerAt(caller) != 0, CreditByWalking(*walked, caller))
          << c.name << " crediting " << caller;
    }
    ExpectSameTables(*indexed, *walked, c.name);
  }
}

// A caller credited again from the slot its first credit returned, as a call
// that enters several doors is, gets what a walk would give each time.
TEST(UserIndexTest, CreditsFromTheRememberedSlotAsAWalkWould) {
  std::mt19937 random(20261220);
  auto walked = std::make_unique<core::UserTable>();
  for (int slot = 1; slot <= 200; ++slot) {
    (*walked)[slot].Name = "CALLER " + std::to_string(random() % 150);  // some twice
    (*walked)[slot].Uses = static_cast<std::int16_t>(random() % 4 == 0 ? 32766 : slot);
  }
  auto indexed = std::make_unique<core::UserTable>(*walked);
  UserIndex index(*indexed);
  for (int call = 0; call < 500; ++call) {
    std::string caller = "CALLER " + std::to_string(random() % 250);  // some new
    int first = index.CreditCallerAt(caller);
    ASSERT_NE(first, 0) << caller;
    ASSERT_EQ((*indexed)[first].Name.View(), caller);
    ASSERT_TRUE(CreditByWalking(*walked, caller));
    for (int door = random() % 4; door > 0; --door) {
      index.CreditSlotsFrom(first);
      CreditByWalking(*walked, caller);
    }
  }
  ExpectSameTables(*indexed, *walked, "remembered slots");
}

}  // namespace
}  // namespace zorvand::log
