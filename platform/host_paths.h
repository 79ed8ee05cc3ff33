// Finds the host file that a DOS path names. Drive X is the host directory
// in the environment variable ZORVAND_DRIVE_X, as a DOSBox "mount" line or a
// dosemu "lredir" makes it; the current drive is the mapped drive whose
// directory holds the current directory, or the host root when none does.
// Names are matched without regard to letter case, component by component,
// preferring an exact match; a file that does not exist yet keeps the name
// as written.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorvand::platform {

class HostPaths {
 public:
  // driveRoots[0] is drive A; an empty entry is an unmapped drive.
  HostPaths(std::array<std::string, 26> driveRoots, std::string currentDirectory);
  static HostPaths FromEnvironment();

  struct Found {
    std::string Path;
    bool Exists = false;
  };

  // Throws IoError DOS_PATH_NOT_FOUND when the drive is unmapped or a
  // directory on the way does not exist; action and the DOS path go into
  // it, and, but for an unmapped drive, the host path that was looked for
  // (the folders found, then the rest of the path as written) and the
  // host's reason.
  Found Resolve(std::string_view dosPath, std::string_view action) const;

  // Where dosPath is, or would be, on the host: Resolve's path, or the one
  // its error names; empty for a drive without its folder.
  std::string HostPathOf(std::string_view dosPath) const;

  // The letter of the last drive that a path named and that has no host
  // directory, or '\0': what a newcomer has yet to set up.
  char UnmappedDriveNamed() const { return unmappedDriveNamed_; }

 private:
  std::string CurrentDriveRoot() const;

  std::array<std::string, 26> driveRoots_;
  std::string currentDirectory_;
  mutable char unmappedDriveNamed_ = '\0';
};

}  // namespace zorvand::platform
