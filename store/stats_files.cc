#include "store/stats_files.h"

#include <string>

namespace zorvand::store {

void CommitStatsFiles(PendingStats& pending, platform::Platform& os) {
  // The user file and the companions in one list, each put in place after
  // the staging in this order.
  std::vector<platform::ReplacementFile*> staged = {pending.UserFile.get()};
  for (auto& companion : pending.Companions) staged.push_back(companion.get());
  for (platform::ReplacementFile* file : staged) file->Finish();
  // Once the staged door file exists, even if staging reports a failure
  // after the rename itself, the new files belong to the staged pair and
  // must stay for the next run to put in place.
  for (platform::ReplacementFile* file : staged) file->KeepTemporary();
  try {
    pending.DoorFile->CommitAs(DOOR_STATS_STAGED);
  } catch (const platform::IoError&) {
    if (!os.Exists(DOOR_STATS_STAGED)) {
      for (platform::ReplacementFile* file : staged) os.Remove(file->Temporary());
    }
    throw;
  }
  for (platform::ReplacementFile* file : staged) file->Commit();
  os.Rename(DOOR_STATS_STAGED, DOOR_STATS_FILE);
}

void RecoverStatsFiles(platform::Platform& os, std::span<const std::string_view> companions) {
  std::vector<std::string_view> staged = {USER_STATS_FILE};
  staged.insert(staged.end(), companions.begin(), companions.end());
  if (os.Exists(DOOR_STATS_STAGED)) {
    platform::StatusLine(os.Out(), "Completing the statistics update of an interrupted run");
    for (std::string_view target : staged) {
      std::string temporary = platform::TemporaryNameFor(target);
      if (os.Exists(temporary)) os.Rename(temporary, target);
    }
    os.Rename(DOOR_STATS_STAGED, DOOR_STATS_FILE);
  }
  os.Remove(platform::TemporaryNameFor(DOOR_STATS_FILE));
  for (std::string_view target : staged) os.Remove(platform::TemporaryNameFor(target));
}

}  // namespace zorvand::store
