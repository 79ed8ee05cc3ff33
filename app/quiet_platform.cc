// The last StatusLine of a quiet run, which is its refusal when it refuses,
// and the files it reads under their temporary names.
#include "app/quiet_platform.h"

#include <algorithm>
#include <memory>

#include "platform/dos_path.h"

namespace zorvand::app {

namespace {

// The first bytes of one file followed by the whole of another, read as one
// file: what a file cut at `cut` and appended to will hold. Never taken
// for the file as a run recorded it.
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
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= cut_) return rows_->ReadAt(offset - cut_, buffer);
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), cut_ - offset));
    std::size_t got = kept_->ReadAt(offset, buffer.first(want));
    // A file shorter than its cut ends there, as its proof would fail.
    return got;
  }

 private:
  std::unique_ptr<platform::InputFile> kept_;
  std::uint64_t cut_;
  std::unique_ptr<platform::InputFile> rows_;
  std::uint64_t at_ = 0;
};

}  // namespace

void QuietPlatform::ReadInstead(std::string path, std::string temporary,
                                std::optional<std::uint64_t> cutAt) {
  instead_.push_back(Instead{std::move(path), std::move(temporary), cutAt});
}

const QuietPlatform::Instead* QuietPlatform::InsteadOf(std::string_view path) const {
  for (const Instead& instead : instead_) {
    if (platform::SameDosName(instead.Path, path)) return &instead;
  }
  return nullptr;
}

std::unique_ptr<platform::InputFile> QuietPlatform::Open(std::string_view path,
                                                         platform::Access access) {
  const Instead* instead = InsteadOf(path);
  if (!instead) return host_.Open(path, access);
  // What stands under a temporary name is this program's own file, never
  // reached through a link; so is a file that a commit cuts.
  std::unique_ptr<platform::InputFile> staged =
      host_.Open(instead->Temporary, platform::Access::Staged);
  if (!instead->CutAt) return staged;
  return std::make_unique<SplicedFile>(host_.Open(path, platform::Access::InPlace), *instead->CutAt,
                                       std::move(staged));
}

bool QuietPlatform::Exists(std::string_view path) {
  const Instead* instead = InsteadOf(path);
  return host_.Exists(instead && !instead->CutAt ? std::string_view(instead->Temporary) : path);
}

std::string QuietPlatform::KeepingConsole::LastLine() const {
  std::string_view kept = kept_;
  if (kept.ends_with('\n')) kept.remove_suffix(1);
  std::size_t start = kept.rfind('\n');
  std::string_view line = start == std::string_view::npos ? kept : kept.substr(start + 1);
  constexpr std::string_view BULLET_PREFIX = " \xFE ";
  if (line.starts_with(BULLET_PREFIX)) line.remove_prefix(BULLET_PREFIX.size());
  return std::string(line);
}

}  // namespace zorvand::app
