// The real platform: host files found through HostPaths, the local clock,
// and a console that shows code page 437 on a UTF-8 terminal.
#pragma once

#include <memory>

#include "platform/host_paths.h"
#include "platform/platform.h"

namespace zorvand::platform {

class PosixPlatform : public Platform {
 public:
  PosixPlatform();
  explicit PosixPlatform(HostPaths paths);
  ~PosixPlatform() override;

  std::unique_ptr<InputFile> Open(std::string_view path, Access access) override;
  std::unique_ptr<OutputFile> Create(std::string_view path, std::string_view modelPath) override;
  std::unique_ptr<InPlaceFile> OpenInPlace(std::string_view path) override;
  void Rename(std::string_view from, std::string_view to) override;
  void Remove(std::string_view path) noexcept override;
  bool Exists(std::string_view path) override;
  std::unique_ptr<DirectoryLock> LockDirectory(std::string_view path, LockMode mode,
                                               std::chrono::milliseconds patience) override;
  LocalTime Now() override;
  Console& HostConsole() override;
  unsigned ScanHelpers() override;
  std::string HostPathOf(std::string_view path) override;
  std::optional<IoError> WhyNotWritable(std::string_view path) override;
  std::optional<LocalTime> ModifiedAt(std::string_view path) override;

  // The last drive a path named that has no ZORVAND_DRIVE_X, or '\0'.
  char UnmappedDriveNamed() const { return paths_.UnmappedDriveNamed(); }

 private:
  HostPaths paths_;
  std::unique_ptr<Console> console_;
};

// The console of the real program, on file descriptors 1 and 2. Output is
// buffered; on a terminal it is flushed during writing once 50 ms have
// passed since the last flush, so that progress marks appear as the work
// goes on. Made before any file is opened, it keeps the numbers of closed
// standard streams from being reused.
std::unique_ptr<Console> MakePosixConsole();

}  // namespace zorvand::platform
