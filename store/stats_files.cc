#include "store/stats_files.h"

#include <string>

namespace zorvand::store {

void CommitStatsFiles(PendingStats& pending, platform::Platform& os) {
  pending.UserFile->Finish();
  pending.DoorFile->CommitAs(DOOR_STATS_STAGED);
  // From here on the new user file belongs to the staged pair: whatever
  // happens next, the next run puts it in place.
  pending.UserFile->KeepTemporary();
  pending.UserFile->Commit();
  os.Rename(DOOR_STATS_STAGED, DOOR_STATS_FILE);
}

void RecoverStatsFiles(platform::Platform& os) {
  std::string doorTemporary = platform::TemporaryNameFor(DOOR_STATS_FILE);
  std::string userTemporary = platform::TemporaryNameFor(USER_STATS_FILE);
  if (os.Exists(DOOR_STATS_STAGED)) {
    platform::StatusLine(os.Out(), "Completing the statistics update of an interrupted run");
    if (os.Exists(userTemporary)) os.Rename(userTemporary, USER_STATS_FILE);
    os.Rename(DOOR_STATS_STAGED, DOOR_STATS_FILE);
  }
  os.Remove(doorTemporary);
  os.Remove(userTemporary);
}

}  // namespace zorvand::store
