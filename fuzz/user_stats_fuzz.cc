// Any ZORVIST.DAT: loaded or refused; what was loaded is saved, and the
// saved file loads back into the same callers. It counts nothing, as /I
// judges it, exactly when it loads with every count 0.
#include <memory>
#include <string>

#include "platform/fake_platform.h"
#include "store/user_stats.h"

namespace {

using namespace zorvand;

std::unique_ptr<core::RunState> Loaded(platform::FakePlatform& os, const std::string& file,
                                       bool& refused) {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  os.AddFile(store::USER_STATS_FILE, file);
  refused = !store::LoadUserStats(*state, os);
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::FakePlatform os;
  bool refused = false;
  std::unique_ptr<core::RunState> first;
  const std::string file(reinterpret_cast<const char*>(data), size);
  try {
    first = Loaded(os, file, refused);
  } catch (const platform::IoError&) {
    if (store::UserFileCountsNothing(file)) __builtin_trap();
    return 0;
  }
  if (refused) return 0;
  bool everyCountZero = true;
  for (const core::UserSlot& slot : first->Users.Slots) everyCountZero &= slot.Uses == 0;
  if (store::UserFileCountsNothing(file) != everyCountZero) __builtin_trap();
  store::PendingStats pending;
  store::SaveUserStats(*first, os, pending);
  pending.Files.back()->Commit();
  std::string saved = *os.Content(store::USER_STATS_FILE);
  auto second = Loaded(os, saved, refused);
  if (refused) __builtin_trap();
  // Every named caller comes back with its count and date, in slot order.
  int next = 1;
  for (const core::UserSlot& slot : first->Users.Slots) {
    if (slot.Name.Empty()) continue;
    const core::UserSlot& back = second->Users[next++];
    if (!(back.Name == slot.Name) || back.Uses != slot.Uses || !(back.Since == slot.Since)) {
      __builtin_trap();
    }
  }
  return 0;
}
