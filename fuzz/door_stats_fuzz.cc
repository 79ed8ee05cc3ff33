// Any ZORVAND.DAT: the header is read and the doors merged, or the run ends
// with an I/O error; a merge keeps every byte that no field covers.
#include <memory>
#include <string>

#include "platform/fake_platform.h"
#include "store/door_stats.h"

// Merges four doors into the input as the stored file, commits the result and compares it with the
// original bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvand;
  std::string stored(reinterpret_cast<const char*>(data), size);
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  const char* names[] = {"TRADE WARS 2002", "NONE", "LORD", ""};
  for (int slot = 1; slot <= 4; ++slot) {
    state->Doors[slot].Name = names[slot - 1];
    state->Doors[slot].Uses = static_cast<std::int16_t>(slot * 1000);
  }
  platform::FakePlatform os;
  os.AddFile(store::DOOR_STATS_FILE, stored);
  store::PendingStats pending;
  try {
    store::ReadStatsHeader(*state, os);
    store::UpdateDoorStats(*state, os, pending);
  } catch (const platform::IoError&) {
    // An IoError is accepted only for a file shorter than DOOR_FILE_SIZE; nothing is committed
    // then, so the comparisons are skipped.
    if (size >= store::DOOR_FILE_SIZE) __builtin_trap();
    return 0;
  }
  // The merge leaves its file in pending, and the commit must come before the content is read
  // back.
  pending.Files.back()->Commit();
  std::string written = *os.Content(store::DOOR_STATS_FILE);
  if (written.size() != stored.size()) __builtin_trap();
  // Bytes after the door records must survive unchanged. compare throws if its start lies past the
  // end, so a short file that raised no IoError fails here too.
  if (written.compare(store::DOOR_FILE_SIZE, std::string::npos, stored, store::DOOR_FILE_SIZE) !=
      0) {
    __builtin_trap();
  }
  for (int record = 0; record < store::DOOR_RECORD_COUNT; ++record) {
    // Records count from 0 here, while the door slots above count from 1.
    std::size_t reserved = record * store::DOOR_RECORD_SIZE + store::RECORD_RESERVED_OFFSET;
    if (written.compare(reserved, store::RECORD_RESERVED_SIZE, stored, reserved,
                        store::RECORD_RESERVED_SIZE) != 0) {
      __builtin_trap();
    }
  }
  return 0;
}
