#include "store/stats_files.h"

#include <string>

namespace zorvand::store {

void CommitStatsFiles(PendingStats& pending, platform::Platform& os) {
  pending.UserFile->Finish();
  // Once the staged door file exists, even if staging reports a failure
  // after the rename itself, the new user file belongs to the staged pair
  // and must stay for the next run to put in place.
  pending.UserFile->KeepTemporary();
  try {
    pending.DoorFile->CommitAs(DOOR_STATS_STAGED);
  } catch (const platform::IoError&) {
    if (!os.Exists(DOOR_STATS_STAGED)) os.Remove(pending.UserFile->Temporary());
    throw;
  }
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
