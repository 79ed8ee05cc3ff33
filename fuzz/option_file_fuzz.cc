// Any option file: the door count stays within the door slots and matches
// the doors held; the reading that keeps the lines it does not take as
// written takes the same doors and settings, and each finding names a line
// of the file, in order, without a control byte.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

  auto kept = std::make_unique<core::RunState>();
  core::ResetRunState(*kept);
  std::vector<core::OptionFinding> findings;
  auto again = os.Open("ZORVAND.CFG", platform::Access::Read);
  core::ReadOptionFile(*kept, *again, &findings);
  const core::RunSettings& a = state->Settings;
  const core::RunSettings& b = kept->Settings;
  if (a.NextDoorSlot != b.NextDoorSlot || a.UsersShown != b.UsersShown ||
      a.HistoryOn != b.HistoryOn || a.HistoryDays != b.HistoryDays ||
      a.DoorsShown != b.DoorsShown || a.NodeLogs.size() != b.NodeLogs.size() ||
      a.HiddenCallers.size() != b.HiddenCallers.size() || !(a.LogFile == b.LogFile) ||
      !(a.SystemPath == b.SystemPath) || !(a.HtmlPath == b.HtmlPath)) {
    std::abort();
  }
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    if (!(state->Doors[slot].Name == kept->Doors[slot].Name) ||
        !(state->Doors[slot].LogKey == kept->Doors[slot].LogKey)) {
      std::abort();
    }
  }
  int last = 0;
  for (const core::OptionFinding& finding : findings) {
    if (finding.Line < 1 || finding.Line < last) std::abort();
    last = finding.Line;
    for (char c : finding.Text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
  }
  return 0;
}
