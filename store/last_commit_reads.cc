#include "store/last_commit_reads.h"

#include <algorithm>
#include <memory>

#include "platform/dos_path.h"
#include "store/stats_files.h"

namespace zorvand::store {

namespace {

// The first bytes of one file followed by the whole of another, read as one
// file: what a file cut at `cut` and appended to will hold. It gives no
// status, so that no reader takes it for the file a run recorded.
class SplicedFile final : public platform::InputFile {
 public:
  SplicedFile(std::unique_ptr<platform::InputFile> kept, std::uint64_t cut,
              std::unique_ptr<platform::InputFile> rows)
      : kept_(std::move(kept)), cut_(cut), rows_(std::move(rows)) {}

  std::size_t Read(std::span<char> buffer) override {
    std::size_t got = ReadAt(at_, buffer);
    at_ += got;
    return got;
  }
  void Seek(std::uint64_t offset) override { at_ = offset; }
  std::uint64_t SizeHint() override { return cut_ + rows_->SizeHint(); }
  bool CanReadAt() const override { return kept_->CanReadAt() && rows_->CanReadAt(); }
  // A file shorter than its cut ends there, as its proof would fail.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= cut_) return rows_->ReadAt(offset - cut_, buffer);
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), cut_ - offset));
    return kept_->ReadAt(offset, buffer.first(want));
  }

 private:
  std::unique_ptr<platform::InputFile> kept_;
  std::uint64_t cut_;
  std::unique_ptr<platform::InputFile> rows_;
  std::uint64_t at_ = 0;
};

}  // namespace

LastCommitReads::LastCommitReads(platform::Platform& host,
                                 std::span<const std::string_view> companions)
    : host_(host), instead_(StagedFilesOfLastCommit(host, companions)) {}

const StagedFile* LastCommitReads::InsteadOf(std::string_view path) const {
  for (const StagedFile& staged : instead_) {
    if (platform::SameDosName(staged.Target, path)) return &staged;
  }
  return nullptr;
}

std::string_view LastCommitReads::NameFor(std::string_view path) const {
  const StagedFile* staged = InsteadOf(path);
  return staged && !staged->CutAt ? std::string_view(staged->Temporary) : path;
}

std::unique_ptr<platform::InputFile> LastCommitReads::Open(std::string_view path,
                                                           platform::Access access) {
  const StagedFile* staged = InsteadOf(path);
  if (!staged) return host_.Open(path, access);
  // What stands under a temporary name is this program's own file, never
  // reached through a link; so is a file that a commit cuts.
  std::unique_ptr<platform::InputFile> rows =
      host_.Open(staged->Temporary, platform::Access::Staged);
  if (!staged->CutAt) return rows;
  return std::make_unique<SplicedFile>(host_.Open(path, platform::Access::InPlace), *staged->CutAt,
                                       std::move(rows));
}

bool LastCommitReads::Exists(std::string_view path) { return host_.Exists(NameFor(path)); }

}  // namespace zorvand::store
