/*
 * Turns a DOS path into a host path by choosing a starting folder and walking the components from
 * there, looking each name up in the real folder. The constructor resolves the drive roots and the
 * current directory first, so that later steps can compare them as plain text. Resolve does the
 * walk and puts the place it looked into the error it throws, which HostPathOf relies on. Folder
 * contents are not cached, so each call sees the host as it is then.
 */
#include "platform/host_paths.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/dos_path.h"
#include "platform/io_error.h"

namespace zorvand::platform {
namespace {

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  // A path that cannot be resolved, such as a folder not there yet, is kept as written.
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// The separator check keeps "/tmp/c" from holding "/tmp/cd". The root is handled apart because it
// already ends in the slash that is looked for.
bool Holds(const std::string& directory, const std::string& path) {
  if (directory == "/") return true;
  return path == directory ||
         (path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
          path[directory.size()] == '/');
}

std::string Join(const std::string& directory, std::string_view name) {
  if (!directory.empty() && directory.back() == '/') return directory + std::string(name);
  return directory + "/" + std::string(name);
}

// Works on the text alone, so ".." after a symbolic link steps back over the link's name, not to
// the parent of its target. "/bbs" gives "/", where the plain substring would be empty.
std::string Parent(const std::string& directory, const std::string& top) {
  if (directory == top) return directory;  // DOS does not climb above a drive's root
  std::size_t slash = directory.find_last_of('/');
  if (slash == std::string::npos) return directory + "/..";
  return slash == 0 ? "/" : directory.substr(0, slash);
}

// The entry of directory that DOS would take for name.
std::optional<std::string> FindEntry(const std::string& directory, std::string_view name) {
  struct stat info;
  // An exact match needs no listing. As lstat does not follow links, a link whose target is gone
  // still counts as an entry.
  if (lstat(Join(directory, name).c_str(), &info) == 0) return std::string(name);
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (dirent* entry = readdir(listing)) {
    if (SameDosName(entry->d_name, name)) matches.emplace_back(entry->d_name);
  }
  closedir(listing);
  if (matches.empty()) return std::nullopt;
  // readdir promises no order, so the smallest name is taken to get the same answer each time:
  // "RA.LOG" wins over "Ra.log".
  return *std::min_element(matches.begin(), matches.end());
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

HostPaths::HostPaths(std::array<std::string, 26> driveRoots, std::string currentDirectory)
    : driveRoots_(std::move(driveRoots)), currentDirectory_(std::move(currentDirectory)) {
  for (std::string& root : driveRoots_) {
    if (!root.empty()) root = Canonical(root);
  }
  currentDirectory_ = Canonical(currentDirectory_);
}

HostPaths HostPaths::FromEnvironment() {
  std::array<std::string, 26> roots;
  for (int letter = 0; letter < 26; ++letter) {
    std::string name = "ZORVAND_DRIVE_";
    name.push_back(static_cast<char>('A' + letter));
    // A variable that is set but empty leaves the drive unmapped.
    if (const char* value = std::getenv(name.c_str())) roots[letter] = value;
  }
  char cwd[PATH_MAX];
  std::string current = getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) : std::string(".");
  return HostPaths(std::move(roots), std::move(current));
}

std::string HostPaths::CurrentDriveRoot() const {
  std::string best;
  for (const std::string& root : driveRoots_) {
    // The longest root wins when mounts nest: with C on /bbs and D on /bbs/d, a current directory
    // of /bbs/d/logs is on D.
    if (!root.empty() && Holds(root, currentDirectory_) && root.size() > best.size()) best = root;
  }
  return best.empty() ? std::string("/") : best;
}

HostPaths::Found HostPaths::Resolve(std::string_view dosPath, std::string_view action) const {
  DosPath parsed = ParseDosPath(dosPath);
  // The folders found up to the one that is not there, and the rest of the
  // path as written: where the host was asked for it.
  auto pathNotFound = [&](const std::string& found, std::size_t from, int hostError) {
    // from is the first component not yet part of found, so no name is lost or doubled in the
    // reported path.
    std::string tried = found;
    for (std::size_t i = from; i < parsed.Components.size(); ++i) {
      tried = Join(tried, parsed.Components[i]);
    }
    return IoError(DOS_PATH_NOT_FOUND, std::string(action), std::string(dosPath), tried,
                   HostReason(hostError));
  };
  std::string base;
  std::string top;
  switch (parsed.From) {
    case DosPath::Start::HostPath: {
      struct stat info;
      return Found{parsed.Host, stat(parsed.Host.c_str(), &info) == 0};
    }
    case DosPath::Start::DriveRoot:
    case DosPath::Start::DriveCurrent: {
      const std::string& root = driveRoots_[parsed.Drive - 'A'];
      if (root.empty()) {
        unmappedDriveNamed_ = parsed.Drive;
        throw IoError(DOS_PATH_NOT_FOUND, std::string(action), std::string(dosPath), "",
                      "ZORVAND_DRIVE_" + std::string(1, parsed.Drive) + " is not set");
      }
      // No current directory is kept per drive: "D:X.LOG" starts in the current directory if that
      // lies on D, and otherwise at D's root.
      bool here = parsed.From == DosPath::Start::DriveCurrent && Holds(root, currentDirectory_);
      base = here ? currentDirectory_ : root;
      // The walk cannot climb above top, however many ".." the path has.
      top = root;
      break;
    }
    case DosPath::Start::CurrentDriveRoot:
      base = top = CurrentDriveRoot();
      break;
    case DosPath::Start::CurrentDirectory:
      base = currentDirectory_;
      top = CurrentDriveRoot();
      break;
  }
  const std::vector<std::string>& parts = parsed.Components;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    if (parts[i] == ".") continue;
    if (parts[i] == "..") {
      base = Parent(base, top);
      continue;
    }
    std::optional<std::string> entry = FindEntry(base, parts[i]);
    // Only the last component may be missing; a caller about to create the file gets the name as
    // written, with Exists false.
    if (last) return Found{Join(base, entry ? *entry : parts[i]), entry.has_value()};
    if (!entry) throw pathNotFound(base, i, ENOENT);
    // The entry is already in the path passed here, hence i + 1: "C:\RA\CONFIG.RA\X" reports
    // config.ra followed by X.
    if (!IsDirectory(Join(base, *entry))) throw pathNotFound(Join(base, *entry), i + 1, ENOTDIR);
    base = Join(base, *entry);
  }
  // Reached when there are no components or the last is "." or "..".
  return Found{base, true};  // the path names a directory
}

std::string HostPaths::HostPathOf(std::string_view dosPath) const {
  try {
    // Goes through the full Resolve, so an unmapped drive asked about here is also remembered for
    // UnmappedDriveNamed.
    return Resolve(dosPath, "looking for").Path;
  } catch (const IoError& error) {
    return error.HostPath();
  }
}

}  // namespace zorvand::platform
