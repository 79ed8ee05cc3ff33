// The two statistics files, replaced together. A run writes the new content
// of each under a temporary name and puts both in place only once both are
// complete, so that a failure or a kill at any moment leaves the pair as it
// was or wholly new: never this run's callers counted without its doors, or
// the header of this run over the users of the last.
//
// The commit: the new door file is renamed to DOOR_STATS_STAGED, which marks
// the new pair complete; then the new user file is renamed into place, then
// the files that go with the pair (the daily history), and the staged door
// file last, since its header bounds the next run. A run that finds a staged
// door file finishes that commit first.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::store {

inline constexpr std::string_view DOOR_STATS_FILE = "ZORVAND.DAT";
inline constexpr std::string_view USER_STATS_FILE = "ZORVIST.DAT";
inline constexpr std::string_view DOOR_STATS_STAGED = "ZORVAND.NEW";

// The new statistics files of this run, written but not yet in place. Files
// that are not committed are removed when this goes away.
struct PendingStats {
  std::unique_ptr<platform::ReplacementFile> DoorFile;
  std::unique_ptr<platform::ReplacementFile> UserFile;
  // Files of this run that are all old or all new with the pair, written
  // under their temporary names (platform::TemporaryNameFor).
  std::vector<std::unique_ptr<platform::ReplacementFile>> Companions;
};

// Puts every pending file in place, in the order told above.
void CommitStatsFiles(PendingStats& pending, platform::Platform& os);

// Finishes the commit of a run that ended between its renames, with a
// StatusLine saying so, and removes what runs that never committed left.
// companions names every file that a run may commit with the pair, whether
// or not this run does.
void RecoverStatsFiles(platform::Platform& os, std::span<const std::string_view> companions = {});

}  // namespace zorvand::store
