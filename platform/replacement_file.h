// A file written whole under a temporary name and then put in place with one
// rename, so that a reader never sees it half written and a failure or a kill
// part-way leaves the old file as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::platform {

// The temporary name for target, in the same directory: its last character
// replaced by "$" ("ZORVAND.ANS" becomes "ZORVAND.AN$"), so it stays a short
// name that DOS can show.
std::string TemporaryNameFor(std::string_view target);

// The file whose mode and owner a new file takes, when that is not its
// target's: a copy of one file kept under another name.
struct ModelledOn {
  std::string_view Path;
};

class ReplacementFile {
 public:
  // Refuses with DOS_ACCESS_DENIED an existing target that may not be
  // written, as creating it in place would; then creates the temporary file
  // afresh, with the target's mode and owner where it exists.
  ReplacementFile(Platform& os, std::string_view target);
  ReplacementFile(Platform& os, std::string_view target, std::string_view temporary);
  // As the first, but the temporary file takes the mode and owner of
  // model.Path (where it exists) rather than those of the target.
  ReplacementFile(Platform& os, std::string_view target, ModelledOn model);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // Removes the temporary file unless it was put in place.
  ~ReplacementFile();

  void Write(std::string_view bytes);
  // Flushes and closes the temporary file; the content is then on the disk.
  void Finish();
  // Renames the finished file to the target.
  void Commit();
  // Renames the finished file to another name, which the caller then owns.
  void CommitAs(std::string_view path);
  // Leaves the temporary file on the disk even if it is never put in place,
  // for a caller that has made it part of a larger commit.
  void KeepTemporary() { kept_ = true; }

  const std::string& Target() const { return target_; }
  const std::string& Temporary() const { return temporary_; }
  // The bytes written so far: their number and their CRC-32.
  std::uint64_t Size() const { return size_; }
  std::uint32_t Checksum() const { return checksum_; }

 private:
  Platform& os_;
  std::string target_;
  std::string temporary_;
  std::unique_ptr<OutputFile> file_;
  std::uint64_t size_ = 0;
  std::uint32_t checksum_ = 0;  // CRC32_START
  bool placed_ = false;
  bool kept_ = false;
};

// The bytes before a cut whose CRC-32 proves that the part of a file kept
// where it stands is the part the run read (store/commit_record.h).
inline constexpr std::uint64_t CUT_PROOF_SIZE = 64 * 1024;

// A file that a commit cuts and appends to rather than replaces: the file's
// size as the run found it, where to cut it, the CRC-32 of the
// CUT_PROOF_SIZE bytes before the cut (or of all of them, when fewer), and
// the rows to append, written under the file's temporary name, whose
// target is the file and which is never renamed.
struct StagedAppend {
  std::uint64_t LeftSize = 0;
  std::uint64_t CutAt = 0;
  std::uint32_t KeptChecksum = 0;
  std::unique_ptr<ReplacementFile> Rows;
};

}  // namespace zorvand::platform
