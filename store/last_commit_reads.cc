#include "store/last_commit_reads.h"

#include "platform/dos_path.h"
#include "store/stats_files.h"

namespace zorvand::store {

LastCommitReads::LastCommitReads(platform::Platform& host,
                                 std::span<const std::string_view> companions)
    : host_(host) {
  for (StagedFile& staged : StagedFilesOfLastCommit(host, companions)) {
    instead_.emplace_back(std::move(staged.Target), std::move(staged.Temporary));
  }
}

std::string_view LastCommitReads::NameFor(std::string_view path) const {
  for (const auto& [name, temporary] : instead_) {
    if (platform::SameDosName(name, path)) return temporary;
  }
  return path;
}

std::unique_ptr<platform::InputFile> LastCommitReads::Open(std::string_view path,
                                                           platform::Access access) {
  std::string_view name = NameFor(path);
  // What stands under a temporary name is this program's own file, never
  // reached through a link.
  return host_.Open(name, name == path ? access : platform::Access::Staged);
}

bool LastCommitReads::Exists(std::string_view path) { return host_.Exists(NameFor(path)); }

}  // namespace zorvand::store
