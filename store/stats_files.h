// The statistics files, replaced together. A run writes the new content of
// each under its temporary name and puts them in place only once all are
// complete, so that a failure or a kill at any moment leaves the set as it
// was or wholly new: never this run's callers counted without its doors, or
// the header of this run over the users of the last.
//
// The commit: every new file is written and synced under its temporary
// name; then the commit record (commit_record.h) is written and renamed to
// STATS_COMMIT_RECORD, which marks the new set complete; then each file is
// renamed into place, and the record removed. A run that finds a record
// first proves it, file by file, and then finishes that commit. A file of
// the record is in place when its temporary name is gone and the file under
// its own name is the one the record lists. A record that fails the proof
// while none of its files is in place is set aside unused, and the
// statistics stay as they were, whole; one that fails it with a file in
// place stops every run (the old set is no longer whole, and the new one
// is not), leaving every file as it is for the sysop, until /I starts
// afresh.
//
// A file may go into the commit as rows to append instead (the history,
// whose older days stay as they are): the record lists it after every file
// it renames, and once those are in place it is cut and the rows appended
// where it stands, opened without following a link and only when it is a
// regular file with one name. The part kept is proven by the size the
// file had when the run read it and the CRC-32 of the bytes before the
// cut, before the record is written and again before a recovery cuts; it
// counts as in place once its length differs from that size, and as
// whole once it holds the kept part followed by the rows. The rows stay
// under the temporary name until the record is removed.
//
// The state file (core/state_file.h) goes with the commit but outside its
// record: once every file of the record is in place, the run's state file
// is written under its temporary name and renamed into place, or, for the
// initialisation run, the one there is removed; only then is the record
// removed. A run that finishes a commit puts a staged state file that
// passes its own proof in place, and removes one that does not. It is not
// in the record's proof, as a state file that fails a proof never stops a
// run: a file of the record that fails it, with another in place, stops
// every run. Each entry of the state file holds the moment of the run that
// wrote it, which a run compares with its own last-run stamp, so that the
// state file that stands beside any set of statistics is one a run may use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/state_file.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::store {

inline constexpr std::string_view DOOR_STATS_FILE = "ZORVAND.DAT";
inline constexpr std::string_view USER_STATS_FILE = "ZORVIST.DAT";
// The statistics pair, which every commit puts in place; the files that go
// with it (the daily history) are named by the caller of RecoverStatsFiles.
inline constexpr std::array<std::string_view, 2> STATS_FILES = {DOOR_STATS_FILE, USER_STATS_FILE};
inline constexpr std::string_view STATS_COMMIT_RECORD = "ZORVAND.NEW";
// Where a file found at the record's name that fails the proof is put, and
// the names tried after it while an older one is there.
inline constexpr std::array<std::string_view, 10> STATS_SET_ASIDE = {
    "ZORVAND.BAD", "ZORVAND.BA1", "ZORVAND.BA2", "ZORVAND.BA3", "ZORVAND.BA4",
    "ZORVAND.BA5", "ZORVAND.BA6", "ZORVAND.BA7", "ZORVAND.BA8", "ZORVAND.BA9"};

// The new statistics files of this run, written and finished but not yet
// in place, in the order they are put in place: the pair and the files that
// are all old or all new with it, each under its temporary name
// (platform::TemporaryNameFor). Files that are not committed are removed
// when this goes away.
struct PendingStats {
  std::vector<std::unique_ptr<platform::ReplacementFile>> Files;
  // The files cut and appended to, after every file above is in place.
  std::vector<platform::StagedAppend> Appends;
  // The state file this run leaves, written once the files above are in
  // place; none leaves the one there as it stands, unless RemovesState.
  std::optional<core::StateRecord> State;
  bool RemovesState = false;
};

// Puts every pending file in place, as told above. A file to be cut that no
// longer holds what the run read (its size or the bytes before the cut
// changed, or it is no regular file with one name) throws IoError
// (DOS_READ_PAST_END, "checking" the file: "it changed while the run read
// it") before the record is written, with nothing changed.
void CommitStatsFiles(PendingStats& pending, platform::Platform& os);

// Finishes the commit of a run that ended between its commit record and
// its last rename, with a StatusLine saying so; sets aside, with a
// StatusLine, a file at the record's name that does not prove a complete
// commit and none of whose files is in place; and removes what runs that
// never committed left. A record that fails its proof with a file in place
// throws IoError (DOS_READ_PAST_END, naming the file that fails, under its
// temporary name where that stands) and changes nothing, unless
// startingAfresh (the initialisation run, which replaces every file of
// the set), which sets it aside. companions names every file besides the
// pair that a run may commit with it, whether or not this run does; a
// record that names any file but these and the pair is no commit of this
// system.
void RecoverStatsFiles(platform::Platform& os, std::span<const std::string_view> companions = {},
                       bool startingAfresh = false);

// A file of the last commit that still stands under its temporary name:
// the whole new file, or, when CutAt is set, the rows to append to the
// file's first CutAt bytes.
struct StagedFile {
  std::string Target;
  std::string Temporary;
  std::optional<std::uint64_t> CutAt;
};

// For a reader that changes nothing (the export), which must show the set
// that RecoverStatsFiles would leave: the files of a proven commit that
// are not yet in place, each with the temporary name to read it from.
// Empty where no record stands, or one that proves no commit and none of
// whose files is in place (the files as they stand are the last commit's).
// Throws the IoError of RecoverStatsFiles where a record fails its proof
// with a file in place.
std::vector<StagedFile> StagedFilesOfLastCommit(platform::Platform& os,
                                                std::span<const std::string_view> companions = {});

}  // namespace zorvand::store
