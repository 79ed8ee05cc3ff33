/*
 * Builds a fresh pair of statistics files in two stages. InitialiseStore writes both replacements
 * and queues them in the caller's PendingStats. FinishInitialisation commits that same list, so it
 * must run second, after the caller has added any further files.
 */
#include "store/store_init.h"

#include <string>

#include "store/door_stat_record.h"
#include "store/stats_files.h"

namespace zorvand::store {
namespace {

std::unique_ptr<platform::ReplacementFile> WriteEmptyDoorFile(const core::RunState& state,
                                                              platform::Platform& os) {
  auto file = std::make_unique<platform::ReplacementFile>(os, DOOR_STATS_FILE);
  // The header is as long as one record, so slot n starts at n * record.size(): slot 3 at three
  // record lengths.
  DoorStatRecord header{};
  file->Write(std::string_view(header.data(), header.size()));
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    DoorStatRecord record{};
    SetRecordName(record, state.Doors[slot].Name.View());
    file->Write(std::string_view(record.data(), record.size()));
  }
  file->Finish();
  return file;
}

std::unique_ptr<platform::ReplacementFile> WritePlaceholderUserFile(platform::Platform& os) {
  auto file = std::make_unique<platform::ReplacementFile>(os, USER_STATS_FILE);
  // One whole five-line entry, with Since left empty: LoadUserStats reads it into slot 1, and the
  // next SaveUserStats fills in the date.
  file->Write("DUMMY\r\n0\r\n\r\n\r\n\r\n");
  file->Finish();
  return file;
}

}  // namespace

void InitialiseStore(const core::RunState& state, platform::Platform& os, PendingStats& pending) {
  platform::Console& console = os.Out();
  platform::StatusLine(console, "Running Zorvand Initialization");
  platform::StatusLine(console, "Clearing ZORVAND.DAT");
  pending.Files.push_back(WriteEmptyDoorFile(state, os));
  platform::StatusLine(console, "Clearing ZORVIST.DAT");
  pending.Files.push_back(WritePlaceholderUserFile(os));
}

void FinishInitialisation(const core::RunState& state, platform::Platform& os,
                          PendingStats& pending, const KeptBackups& backups) {
  platform::Console& console = os.Out();
  CommitStatsFiles(pending, os);
  // Follows the commit, so that an exception thrown there leaves this removal undone.
  RemoveOutdatedBackups(os, backups);
  platform::StatusLine(console, "Zorvand Initialization Completed");
  platform::StatusLine(console, "Thank you for using ZORVAND! " +
                                    std::string(state.ProgramVersion.View()) +
                                    ". FreeWare or No-Where!");
}

}  // namespace zorvand::store
