/*
 * Builds a file's new contents under a temporary name, tallying size and checksum as bytes arrive,
 * and renames it into place on commit; destroyed before that, it removes the temporary unless
 * kept.
 */
#include "platform/replacement_file.h"

#include "platform/crc32.h"

namespace zorvand::platform {

std::string TemporaryNameFor(std::string_view target) {
  std::string name(target);
  if (name.empty() || name.back() == '\\' || name.back() == '/') return name + "$";
  // RA.LOG gives RA.LO$ and RA.LO$ gives RA.LO~, so the length stays and the name always differs
  // from the target.
  name.back() = name.back() == '$' ? '~' : '$';
  return name;
}

ReplacementFile::ReplacementFile(Platform& os, std::string_view target)
    : ReplacementFile(os, target, TemporaryNameFor(target)) {}

ReplacementFile::ReplacementFile(Platform& os, std::string_view target, std::string_view temporary)
    : os_(os), target_(target), temporary_(temporary) {
  bool replacing = os_.Exists(target_);
  // Opened only to be refused: a read-only target throws here, before any temporary is created.
  if (replacing) os_.Open(target_, Access::ReadWrite);
  file_ = os_.Create(temporary_, replacing ? std::string_view(target_) : std::string_view());
}

ReplacementFile::ReplacementFile(Platform& os, std::string_view target, ModelledOn model)
    : os_(os), target_(target), temporary_(TemporaryNameFor(target)) {
  if (os_.Exists(target_)) os_.Open(target_, Access::ReadWrite);
  file_ = os_.Create(temporary_, model.Path);
}

ReplacementFile::~ReplacementFile() {
  file_.reset();
  if (!placed_ && !kept_) os_.Remove(temporary_);
}

void ReplacementFile::Write(std::string_view bytes) {
  file_->Write(bytes);
  size_ += bytes.size();
  checksum_ = Crc32(checksum_, bytes);
}

void ReplacementFile::Finish() {
  if (!file_) return;
  // Emptying file_ first lets CommitAs follow an earlier Finish without closing twice.
  std::unique_ptr<OutputFile> file = std::move(file_);
  file->Close();
}

void ReplacementFile::Commit() { CommitAs(target_); }

void ReplacementFile::CommitAs(std::string_view path) {
  Finish();
  os_.Rename(temporary_, path);
  // Not reached when Rename throws, so the destructor still removes the temporary.
  placed_ = true;
}

}  // namespace zorvand::platform
