#include "store/stats_files.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/crc32.h"
#include "store/commit_record.h"

namespace zorvand::store {
namespace {

using platform::IoError;
using platform::Platform;

void WriteCommitRecord(PendingStats& pending, Platform& os) {
  std::vector<CommitEntry> entries;
  for (const auto& file : pending.Files) {
    file->Finish();
    entries.push_back(CommitEntry{file->Target(), file->Size(), file->Checksum()});
  }
  platform::ReplacementFile record(os, STATS_COMMIT_RECORD);
  record.Write(EncodeCommitRecord(entries));
  // Once the record is in place, even if its rename reports a failure after
  // the rename itself, the new files belong to it and must stay for the
  // next run to put in place.
  for (const auto& file : pending.Files) file->KeepTemporary();
  try {
    record.Commit();
  } catch (const IoError&) {
    if (!os.Exists(STATS_COMMIT_RECORD)) {
      for (const auto& file : pending.Files) os.Remove(file->Temporary());
    }
    throw;
  }
}

// Reads at most `limit` bytes; one more tells that the file is larger.
std::optional<std::string> ReadUpTo(Platform& os, std::string_view path, platform::Access access,
                                    std::size_t limit) {
  std::unique_ptr<platform::InputFile> file = os.Open(path, access);
  std::string bytes;
  char buffer[4096];
  while (bytes.size() <= limit) {
    std::size_t got = file->Read(buffer);
    if (got == 0) return bytes;
    bytes.append(buffer, got);
  }
  return std::nullopt;
}

bool HoldsContent(Platform& os, std::string_view path, platform::Access access,
                  const CommitEntry& entry) {
  std::unique_ptr<platform::InputFile> file = os.Open(path, access);
  std::uint64_t size = 0;
  std::uint32_t checksum = platform::CRC32_START;
  char buffer[65536];
  while (std::size_t got = file->Read(buffer)) {
    size += got;
    if (size > entry.Size) return false;
    checksum = platform::Crc32(checksum, std::string_view(buffer, got));
  }
  return size == entry.Size && checksum == entry.Checksum;
}

// The pair and its companions: the only files a commit may put in place.
std::vector<std::string_view> CommitFiles(std::span<const std::string_view> companions) {
  std::vector<std::string_view> files(STATS_FILES.begin(), STATS_FILES.end());
  files.insert(files.end(), companions.begin(), companions.end());
  return files;
}

// The commit that the record proves: every entry names a file of the
// commit once, the pair among them, and its new content stands under the
// temporary name or, once renamed, under the file's own. Anything that cannot be read as a staged
// file (a link, a device, a directory) proves nothing.
std::optional<std::vector<CommitEntry>> ProvenCommit(Platform& os,
                                                     std::span<const std::string_view> known) {
  try {
    std::optional<std::string> bytes =
        ReadUpTo(os, STATS_COMMIT_RECORD, platform::Access::Staged, COMMIT_RECORD_MAX);
    std::optional<std::vector<CommitEntry>> entries;
    if (bytes) entries = DecodeCommitRecord(*bytes);
    if (!entries || entries->empty()) return std::nullopt;
    std::vector<std::string> seen;
    for (const CommitEntry& entry : *entries) {
      if (std::find(known.begin(), known.end(), entry.Target) == known.end()) return std::nullopt;
      if (std::find(seen.begin(), seen.end(), entry.Target) != seen.end()) return std::nullopt;
      seen.push_back(entry.Target);
      std::string temporary = platform::TemporaryNameFor(entry.Target);
      bool proven = os.Exists(temporary)
                        ? HoldsContent(os, temporary, platform::Access::Staged, entry)
                        : HoldsContent(os, entry.Target, platform::Access::Read, entry);
      if (!proven) return std::nullopt;
    }
    // Every commit puts the whole pair in place; a record of less would
    // leave a mixed pair.
    for (std::string_view name : STATS_FILES) {
      if (std::find(seen.begin(), seen.end(), name) == seen.end()) return std::nullopt;
    }
    return entries;
  } catch (const IoError&) {
    return std::nullopt;
  }
}

void FinishCommit(const std::vector<CommitEntry>& entries, Platform& os) {
  platform::StatusLine(os.Out(), "Completing the statistics update of an interrupted run");
  for (const CommitEntry& entry : entries) {
    std::string temporary = platform::TemporaryNameFor(entry.Target);
    if (os.Exists(temporary)) os.Rename(temporary, entry.Target);
  }
  os.Remove(STATS_COMMIT_RECORD);
}

// An older file set aside is kept; when every name is taken, the last one
// gives way.
void SetAside(Platform& os) {
  std::string_view aside = STATS_SET_ASIDE.back();
  for (std::string_view name : STATS_SET_ASIDE) {
    if (!os.Exists(name)) {
      aside = name;
      break;
    }
  }
  os.Rename(STATS_COMMIT_RECORD, aside);
  platform::StatusLine(os.Out(), std::string(STATS_COMMIT_RECORD) +
                                     " is not a complete statistics update: renamed to " +
                                     std::string(aside) + ", the statistics stay as they were");
}

}  // namespace

void CommitStatsFiles(PendingStats& pending, Platform& os) {
  WriteCommitRecord(pending, os);
  for (const auto& file : pending.Files) file->Commit();
  os.Remove(STATS_COMMIT_RECORD);
}

void RecoverStatsFiles(Platform& os, std::span<const std::string_view> companions) {
  std::vector<std::string_view> known = CommitFiles(companions);
  if (os.Exists(STATS_COMMIT_RECORD)) {
    std::optional<std::vector<CommitEntry>> entries = ProvenCommit(os, known);
    if (entries) {
      FinishCommit(*entries, os);
    } else {
      SetAside(os);
    }
  }
  for (std::string_view name : known) os.Remove(platform::TemporaryNameFor(name));
  os.Remove(platform::TemporaryNameFor(STATS_COMMIT_RECORD));
}

}  // namespace zorvand::store
