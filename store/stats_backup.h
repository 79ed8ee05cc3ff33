// The backups that the initialisation run ("ZORVAND /I") keeps of the
// statistics it replaces, so that starting afresh can be undone: ZORVAND.DAT
// is kept as ZORVAND.BAK, ZORVIST.DAT as ZORVIST.BAK and, when the run
// replaces the history, ZORVHIST.CSV as ZORVHIST.BAK.
//
// The copies go into the commit of the new files (stats_files.h), ahead of
// them: each is written whole under its temporary name, listed in the
// commit record and renamed into place before the first new file is. So at
// no moment of a failure or a kill is the old content of a file neither
// under its own name nor under its backup's (or, once the record is in
// place, under the backup's temporary name, which the next run puts in
// place).
//
// A set that holds nothing a normal run has counted is not kept, so that a
// second "/I" keeps the backups of the first: every file of it that is
// there says so of itself (DoorFileCountsNothing and the like), and a
// missing file holds nothing. A set that is kept replaces the older
// backups whole: the backup of a file that this run does not replace, or
// that is not there, is removed once the new set is in place, so that the
// backups always belong together.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/stats_files.h"

namespace zorvand::store {

inline constexpr std::string_view DOOR_STATS_BACKUP = "ZORVAND.BAK";
inline constexpr std::string_view USER_STATS_BACKUP = "ZORVIST.BAK";

// A statistics file whose backup the initialisation may keep.
struct BackedUpFile {
  std::string_view Target;
  std::string_view Backup;
  // Whether the file's bytes hold nothing that a normal run has counted.
  bool (*CountsNothing)(std::string_view bytes);
  // Whether this run replaces the file; the backup of a file it leaves as
  // it is belongs to an older set.
  bool Replaced;
};

// What keeping the backups leaves for after the commit.
struct KeptBackups {
  // The backups of an older set that the new set does not replace.
  std::vector<std::string_view> Outdated;
};

// Reads each replaced file that is there. Unless every one holds nothing
// counted, adds a copy of each, written and finished, to the front of
// pending, to be put in place under its backup name; the copy takes the
// mode and owner of the file it keeps. A failed read, or an older backup
// that may not be replaced, throws IoError and leaves pending as it was.
KeptBackups KeepBackups(platform::Platform& os, std::span<const BackedUpFile> files,
                        PendingStats& pending);

// Removes the outdated backups, once the commit has put the new set in place.
void RemoveOutdatedBackups(platform::Platform& os, const KeptBackups& kept);

}  // namespace zorvand::store
