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

// Whether the file holds exactly the content the entry lists. A file that
// cannot be read (a link at a staged name, a device, a directory) does not.
bool HoldsContent(Platform& os, std::string_view path, platform::Access access,
                  const CommitEntry& entry) {
  try {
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
  } catch (const IoError&) {
    return false;
  }
}

// The file as a run may cut it: no link, a regular file with one name.
std::unique_ptr<platform::InputFile> OpenToCut(Platform& os, std::string_view path) {
  std::unique_ptr<platform::InputFile> file = os.Open(path, platform::Access::InPlace);
  if (!file->Status()) throw IoError(platform::DOS_ACCESS_DENIED, "opening", std::string(path));
  return file;
}

// The CRC-32 of the bytes of file from `begin` to `end`; nothing when the
// file ends before.
std::optional<std::uint32_t> ChecksumOf(platform::InputFile& file, std::uint64_t begin,
                                        std::uint64_t end) {
  file.Seek(begin);
  std::uint32_t checksum = platform::CRC32_START;
  char buffer[65536];
  for (std::uint64_t at = begin; at < end;) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, end - at));
    std::size_t got = file.Read({buffer, want});
    if (got == 0) return std::nullopt;
    checksum = platform::Crc32(checksum, std::string_view(buffer, got));
    at += got;
  }
  return checksum;
}

std::uint64_t ProofStart(const CommitCut& cut) {
  return cut.At > platform::CUT_PROOF_SIZE ? cut.At - platform::CUT_PROOF_SIZE : 0;
}

// Whether the file still holds the part before the cut that the record
// proves, as a file that may be cut. Reading it may fail as any other.
bool KeptPartHolds(platform::InputFile& file, const CommitCut& cut) {
  std::optional<platform::FileStatus> status = file.Status();
  return status && status->Size >= cut.At &&
         ChecksumOf(file, ProofStart(cut), cut.At) == cut.KeptChecksum;
}

// The file's length, when it is one that a run may cut; nothing otherwise.
std::optional<std::uint64_t> LengthToCut(Platform& os, std::string_view path) {
  try {
    return OpenToCut(os, path)->Status()->Size;
  } catch (const IoError&) {
    return std::nullopt;
  }
}

// Whether the file to cut is still as the run read it: of the size it had,
// and the kept part unchanged.
bool StillAsRead(Platform& os, const CommitEntry& entry) {
  try {
    std::unique_ptr<platform::InputFile> file = OpenToCut(os, entry.Target);
    return file->Status()->Size == entry.Cut->LeftSize && KeptPartHolds(*file, *entry.Cut);
  } catch (const IoError&) {
    return false;
  }
}

// Whether the file to cut holds the kept part and, after the cut, exactly
// the rows the entry lists: the append is done.
bool AppendDone(Platform& os, const CommitEntry& entry) {
  try {
    std::unique_ptr<platform::InputFile> file = OpenToCut(os, entry.Target);
    return file->Status()->Size == entry.Cut->At + entry.Size && KeptPartHolds(*file, *entry.Cut) &&
           ChecksumOf(*file, entry.Cut->At, entry.Cut->At + entry.Size) == entry.Checksum;
  } catch (const IoError&) {
    return false;
  }
}

// Cuts the file and appends the rows that stand under its temporary name,
// both proven before, and gives it the rows' time of modification, which
// the run recorded as the file's.
void CutAndAppend(Platform& os, const CommitEntry& entry) {
  std::string temporary = platform::TemporaryNameFor(entry.Target);
  std::unique_ptr<platform::InPlaceFile> target = os.OpenInPlace(entry.Target);
  std::unique_ptr<platform::InputFile> rows = os.Open(temporary, platform::Access::Staged);
  target->CutAt(entry.Cut->At);
  char buffer[65536];
  while (std::size_t got = rows->Read(buffer)) target->Append(std::string_view(buffer, got));
  platform::FileStatus written = rows->Status().value_or(platform::FileStatus{});
  target->Finish(written.ModifiedSeconds, written.ModifiedNanoseconds);
}

// The record's line of a file cut and appended to.
CommitEntry CutEntry(platform::StagedAppend& append) {
  append.Rows->Finish();
  return CommitEntry{append.Rows->Target(), append.Rows->Size(), append.Rows->Checksum(),
                     CommitCut{append.LeftSize, append.CutAt, append.KeptChecksum}};
}

// Every temporary file of the pending set.
std::vector<std::string> Temporaries(const PendingStats& pending) {
  std::vector<std::string> names;
  for (const auto& file : pending.Files) names.push_back(file->Temporary());
  for (const auto& append : pending.Appends) names.push_back(append.Rows->Temporary());
  return names;
}

void WriteCommitRecord(PendingStats& pending, Platform& os) {
  std::vector<CommitEntry> entries;
  for (const auto& file : pending.Files) {
    file->Finish();
    entries.push_back(CommitEntry{file->Target(), file->Size(), file->Checksum(), std::nullopt});
  }
  for (platform::StagedAppend& append : pending.Appends) {
    entries.push_back(CutEntry(append));
    if (!StillAsRead(os, entries.back())) {
      const std::string& target = append.Rows->Target();
      throw IoError(platform::DOS_READ_PAST_END, "checking", target, os.HostPathOf(target),
                    "it changed while the run read it");
    }
  }
  platform::ReplacementFile record(os, STATS_COMMIT_RECORD);
  record.Write(EncodeCommitRecord(entries));
  // Once the record is in place, even if its rename reports a failure after
  // the rename itself, the new files belong to it and must stay for the
  // next run to put in place.
  for (const auto& file : pending.Files) file->KeepTemporary();
  for (const auto& append : pending.Appends) append.Rows->KeepTemporary();
  try {
    record.Commit();
  } catch (const IoError&) {
    if (!os.Exists(STATS_COMMIT_RECORD)) {
      for (const std::string& name : Temporaries(pending)) os.Remove(name);
    }
    throw;
  }
}

// The pair and its companions: the only files a commit may put in place.
std::vector<std::string_view> CommitFiles(std::span<const std::string_view> companions) {
  std::vector<std::string_view> files(STATS_FILES.begin(), STATS_FILES.end());
  files.insert(files.end(), companions.begin(), companions.end());
  return files;
}

// The entries of the record at STATS_COMMIT_RECORD when it is a commit
// record of this system: every entry names a file of the commit once, and
// the whole pair among them (a record of less would leave a mixed pair).
std::optional<std::vector<CommitEntry>> ReadCommitRecord(Platform& os,
                                                         std::span<const std::string_view> known) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadUpTo(os, STATS_COMMIT_RECORD, platform::Access::Staged, COMMIT_RECORD_MAX);
  } catch (const IoError&) {
    return std::nullopt;
  }
  std::optional<std::vector<CommitEntry>> entries;
  if (bytes) entries = DecodeCommitRecord(*bytes);
  if (!entries || entries->empty()) return std::nullopt;
  std::vector<std::string> seen;
  for (const CommitEntry& entry : *entries) {
    if (std::find(known.begin(), known.end(), entry.Target) == known.end()) return std::nullopt;
    if (std::find(seen.begin(), seen.end(), entry.Target) != seen.end()) return std::nullopt;
    seen.push_back(entry.Target);
  }
  for (std::string_view name : STATS_FILES) {
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) return std::nullopt;
  }
  return entries;
}

// What the record's proof finds of one file: its new content under the
// temporary name, or, the temporary name gone, in place under its own; or
// neither, and then the name of the file that failed the proof.
struct FileProof {
  bool Staged = false;
  bool InPlace = false;
  std::string Failed;
};

// A file cut and appended to counts as in place once its length differs
// from what the run found; its rows are staged until the append is proven
// done.
FileProof ProveCut(Platform& os, const CommitEntry& entry) {
  std::string temporary = platform::TemporaryNameFor(entry.Target);
  std::optional<std::uint64_t> length = LengthToCut(os, entry.Target);
  FileProof proof;
  proof.InPlace = length && *length != entry.Cut->LeftSize;
  if (!os.Exists(temporary)) {
    if (!AppendDone(os, entry)) proof.Failed = entry.Target;
    return proof;
  }
  bool kept = false;
  try {
    kept = KeptPartHolds(*OpenToCut(os, entry.Target), *entry.Cut);
  } catch (const IoError&) {
  }
  if (!HoldsContent(os, temporary, platform::Access::Staged, entry)) {
    proof.Failed = temporary;
  } else if (!kept) {
    proof.Failed = entry.Target;
  } else {
    proof.Staged = true;
  }
  return proof;
}

FileProof ProveFile(Platform& os, const CommitEntry& entry) {
  if (entry.Cut) return ProveCut(os, entry);
  std::string temporary = platform::TemporaryNameFor(entry.Target);
  if (os.Exists(temporary)) {
    if (HoldsContent(os, temporary, platform::Access::Staged, entry)) return {true, false, ""};
    return {false, false, temporary};
  }
  if (HoldsContent(os, entry.Target, platform::Access::Read, entry)) return {false, true, ""};
  return {false, false, entry.Target};
}

// What stands at the record's name.
struct RecordProof {
  enum class Verdict {
    None,      // no record
    NoCommit,  // no commit, or one none of whose files is in place and that fails its proof
    Proven,    // every file new, staged or in place
    Broken,    // a file in place, and another that fails the proof
  };
  Verdict Found = Verdict::None;
  std::vector<CommitEntry> Entries;
  // The files still under their temporary names, of which a proven
  // commit's are read from there until they are put in place.
  std::vector<StagedFile> Staged;
  // The first file that fails the proof, which a broken record names.
  std::string Failed;
};

RecordProof ProveRecord(Platform& os, std::span<const std::string_view> known) {
  using Verdict = RecordProof::Verdict;
  RecordProof proof;
  if (!os.Exists(STATS_COMMIT_RECORD)) return proof;
  std::optional<std::vector<CommitEntry>> entries = ReadCommitRecord(os, known);
  proof.Found = Verdict::NoCommit;
  if (!entries) return proof;
  bool anyInPlace = false;
  for (const CommitEntry& entry : *entries) {
    FileProof file = ProveFile(os, entry);
    anyInPlace = anyInPlace || file.InPlace;
    if (file.Staged) {
      std::optional<std::uint64_t> cutAt;
      if (entry.Cut) cutAt = entry.Cut->At;
      proof.Staged.push_back(
          StagedFile{entry.Target, platform::TemporaryNameFor(entry.Target), cutAt});
    }
    if (!file.Failed.empty() && proof.Failed.empty()) proof.Failed = file.Failed;
  }
  if (proof.Failed.empty()) {
    proof.Found = Verdict::Proven;
    proof.Entries = std::move(*entries);
  } else if (anyInPlace) {
    proof.Found = Verdict::Broken;
  }
  return proof;
}

// With one file of the commit in place and another not what the record
// lists, neither the old set nor the new one is whole: the sysop decides.
IoError BrokenCommit(const RecordProof& proof, Platform& os) {
  return IoError(platform::DOS_READ_PAST_END, "checking", proof.Failed, os.HostPathOf(proof.Failed),
                 "it is not the file that " + std::string(STATS_COMMIT_RECORD) + " lists");
}

// The state file of a run cut short after its statistics were in place,
// written whole: in place, as that run would have put it.
void FinishStateFile(Platform& os) {
  std::string staged = platform::TemporaryNameFor(core::STATE_FILE);
  if (!os.Exists(staged)) return;
  if (core::ReadStateFile(os, staged).Found == core::StateFileFinding::Verdict::Proven) {
    os.Rename(staged, core::STATE_FILE);
  } else {
    os.Remove(staged);
  }
}

// The renames first, then the cuts, as the record lists them; the rows of
// a cut stay until the record is gone.
void FinishCommit(const std::vector<CommitEntry>& entries, Platform& os) {
  platform::StatusLine(os.Out(), "Completing the statistics update of an interrupted run");
  for (const CommitEntry& entry : entries) {
    std::string temporary = platform::TemporaryNameFor(entry.Target);
    if (entry.Cut) {
      if (os.Exists(temporary)) CutAndAppend(os, entry);
    } else if (os.Exists(temporary)) {
      os.Rename(temporary, entry.Target);
    }
  }
  FinishStateFile(os);
  os.Remove(STATS_COMMIT_RECORD);
  for (const CommitEntry& entry : entries) {
    if (entry.Cut) os.Remove(platform::TemporaryNameFor(entry.Target));
  }
}

// The last step before the record goes: the files of the record are in
// place.
void PlaceStateFile(const PendingStats& pending, Platform& os) {
  if (pending.State) {
    core::WriteStateFile(os, *pending.State);
  } else if (pending.RemovesState) {
    os.Remove(core::STATE_FILE);
  }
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
  os.Out().WriteWarning(std::string(STATS_COMMIT_RECORD) +
                        " is not a complete statistics update: renamed to " + std::string(aside) +
                        ", the statistics stay as they were");
}

}  // namespace

void CommitStatsFiles(PendingStats& pending, Platform& os) {
  WriteCommitRecord(pending, os);
  for (const auto& file : pending.Files) file->Commit();
  for (platform::StagedAppend& append : pending.Appends) CutAndAppend(os, CutEntry(append));
  PlaceStateFile(pending, os);
  os.Remove(STATS_COMMIT_RECORD);
  for (const auto& append : pending.Appends) os.Remove(append.Rows->Temporary());
}

void RecoverStatsFiles(Platform& os, std::span<const std::string_view> companions,
                       bool startingAfresh) {
  std::vector<std::string_view> known = CommitFiles(companions);
  RecordProof proof = ProveRecord(os, known);
  switch (proof.Found) {
    case RecordProof::Verdict::None:
      break;
    case RecordProof::Verdict::Proven:
      FinishCommit(proof.Entries, os);
      break;
    case RecordProof::Verdict::Broken:
      // Every file stays as it is, the staged ones too, for the sysop.
      if (!startingAfresh) throw BrokenCommit(proof, os);
      SetAside(os);
      break;
    case RecordProof::Verdict::NoCommit:
      SetAside(os);
      break;
  }
  for (std::string_view name : known) os.Remove(platform::TemporaryNameFor(name));
  os.Remove(platform::TemporaryNameFor(STATS_COMMIT_RECORD));
  os.Remove(platform::TemporaryNameFor(core::STATE_FILE));
}

std::vector<StagedFile> StagedFilesOfLastCommit(Platform& os,
                                                std::span<const std::string_view> companions) {
  RecordProof proof = ProveRecord(os, CommitFiles(companions));
  if (proof.Found == RecordProof::Verdict::Broken) throw BrokenCommit(proof, os);
  if (proof.Found != RecordProof::Verdict::Proven) return {};
  return proof.Staged;
}

}  // namespace zorvand::store
