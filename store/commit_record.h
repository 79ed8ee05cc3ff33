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
// The layout, text in code page 437 with DOS line ends:
//
//   ZORVAND COMMIT                 the first line, exactly
//   8181 1A2B3C4D ZORVAND.DAT      one line a file, in the order they are
//                                  put in place: the size in decimal, the
//                                  CRC-32 in eight upper-case hex digits
//                                  and the file's name (no space in it)
//   END 5E6F7A8B                   the CRC-32 of every byte above this line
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

struct CommitEntry {
  std::string Target;
  std::uint64_t Size = 0;
  std::uint32_t Checksum = 0;

  bool operator==(const CommitEntry&) const = default;
};

std::string EncodeCommitRecord(std::span<const CommitEntry> entries);

// The entries of a record, or nothing unless bytes are exactly a record
// that EncodeCommitRecord wrote: a cut, an extra byte or a changed one is
// refused.
std::optional<std::vector<CommitEntry>> DecodeCommitRecord(std::string_view bytes);

}  // namespace zorvand::store
