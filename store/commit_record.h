// The commit record of the statistics files. A run writes the new content
// of each statistics file whole under its temporary name, then writes and
// syncs this record and renames it into place as ZORVAND.NEW: that rename
// is the moment of the commit. The record lists every file of the commit
// with the exact size and CRC-32 of its new content, so that a later run
// can prove, before it puts anything in place, that what stands under each
// temporary name (or, once renamed, under the file's own name) is that very
// content. A file at the record's name that is not such a record is not a
// commit and is never acted on.
//
// A file may instead be cut and appended to where it stands (the daily
// history, whose older days a run leaves as they are): its line gives the
// file's size as the last run left it, where it is cut, the CRC-32 of the
// platform::CUT_PROOF_SIZE bytes before the cut (of every byte before it, when there
// are fewer), and the size and CRC-32 of the rows staged under its
// temporary name to be appended. The record lists those files after every
// file it renames, as they are changed after the renames.
//
// The layout, text in code page 437 with DOS line ends:
//
//   ZORVAND COMMIT                 the first line, exactly
//   8181 1A2B3C4D ZORVAND.DAT      one line a file, in the order they are
//                                  put in place: the size in decimal, the
//                                  CRC-32 in eight upper-case hex digits
//                                  and the file's name (no space in it)
//   APPEND 6291456 6184420 0A1B2C3D 106990 4E5F6A7B ZORVHIST.CSV
//                                  a file cut and appended to: "APPEND",
//                                  the size left, the cut, the CRC-32 of
//                                  the bytes before it, the rows' size and
//                                  CRC-32, the file's name
//   END 5E6F7A8B                   the CRC-32 of every byte above this line
//
// A version that knows no APPEND line reads such a record as no record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvand::store {

// Larger than any record of the files the system keeps.
inline constexpr std::size_t COMMIT_RECORD_MAX = 4096;

// How a file cut and appended to is cut, and what proves the part kept.
struct CommitCut {
  std::uint64_t LeftSize = 0;      // the file's size as the last run left it
  std::uint64_t At = 0;            // the offset it is cut at
  std::uint32_t KeptChecksum = 0;  // of the CUT_PROOF_SIZE bytes before At, or fewer

  bool operator==(const CommitCut&) const = default;
};

struct CommitEntry {
  std::string Target;
  // The new content's, or the appended rows' when the file is cut.
  std::uint64_t Size = 0;
  std::uint32_t Checksum = 0;
  std::optional<CommitCut> Cut = std::nullopt;

  bool operator==(const CommitEntry&) const = default;
};

std::string EncodeCommitRecord(std::span<const CommitEntry> entries);

// The entries of a record, or nothing unless bytes are exactly a record
// that EncodeCommitRecord wrote: a cut, an extra byte or a changed one is
// refused.
std::optional<std::vector<CommitEntry>> DecodeCommitRecord(std::string_view bytes);

}  // namespace zorvand::store
