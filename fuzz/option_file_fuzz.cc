// Any option file: the door count stays within the door slots and matches
// the doors held.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/option_file.h"
#include "platform/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvand;
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  platform::FakePlatform os;
  os.AddFile("ZORVAND.CFG", std::string(reinterpret_cast<const char*>(data), size));
  auto file = os.Open("ZORVAND.CFG", platform::Access::Read);
  core::ReadOptionFile(*state, *file);
  int doors = state->Settings.NextDoorSlot - 1;
  if (doors < 0 || doors > core::MAX_DOORS) std::abort();
  for (int slot = doors + 2; slot <= core::MAX_DOORS; ++slot) {
    if (!state->Doors[slot].LogKey.Empty()) std::abort();  // a key outside the counted doors
  }
  return 0;
}
