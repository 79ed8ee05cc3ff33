// The platform of a reader that changes nothing (the export, the check)
// and must see the statistics as the next run will: the host's files,
// clock and console, but a file of a commit cut short that still stands
// under its temporary name is read from there, as the next run puts it in
// place (stats_files.h), and a file the commit cuts where it stands is read
// as its part kept followed by the rows staged to be appended.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "store/stats_files.h"

namespace zorvand::store {

class LastCommitReads : public platform::Platform {
 public:
  // Reads the files of the last commit, the pair and companions (as
  // StagedFilesOfLastCommit has them), where they stand. Throws the IoError
  // of a commit record that fails its proof with a file in place.
  LastCommitReads(platform::Platform& host, std::span<const std::string_view> companions);

  std::unique_ptr<platform::InputFile> Open(std::string_view path,
                                            platform::Access access) override;
  std::unique_ptr<platform::OutputFile> Create(std::string_view path,
                                               std::string_view modelPath) override {
    return host_.Create(path, modelPath);
  }
  std::unique_ptr<platform::InPlaceFile> OpenInPlace(std::string_view path) override {
    return host_.OpenInPlace(path);
  }
  void Rename(std::string_view from, std::string_view to) override { host_.Rename(from, to); }
  void Remove(std::string_view path) noexcept override { host_.Remove(path); }
  bool Exists(std::string_view path) override;
  std::unique_ptr<platform::DirectoryLock> LockDirectory(
      std::string_view path, platform::LockMode mode, std::chrono::milliseconds patience) override {
    return host_.LockDirectory(path, mode, patience);
  }
  platform::LocalTime Now() override { return host_.Now(); }
  platform::Console& HostConsole() override { return host_.Out(); }
  unsigned ScanHelpers() override { return host_.ScanHelpers(); }
  std::string HostPathOf(std::string_view path) override { return host_.HostPathOf(NameFor(path)); }

  // The temporary name a file is read from, or path itself (and for a file
  // that is cut, path itself).
  std::string_view NameFor(std::string_view path) const;

 private:
  // What path is read as, or null when it is read as it stands.
  const StagedFile* InsteadOf(std::string_view path) const;

  platform::Platform& host_;
  std::vector<StagedFile> instead_;
};

}  // namespace zorvand::store
