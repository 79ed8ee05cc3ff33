// MS-DOS paths as the BBS writes them, taken apart before they are looked up
// on the host: "C:\RA\CONFIG.RA", "\RA\", "RA.LOG", "c:txt\bull.ans".
// Both "\" and "/" separate directories, as DOS itself accepts; a path that
// starts with "/" is a host path and is used as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvand::platform {

struct DosPath {
  enum class Start {
    HostPath,          // "/home/sysop/ra.log": not a DOS path at all
    DriveRoot,         // "C:\RA"
    DriveCurrent,      // "C:RA": the current directory if it lies on C, else C's root
    CurrentDriveRoot,  // "\RA"
    CurrentDirectory,  // "RA\CONFIG.RA"
  };
  Start From = Start::CurrentDirectory;
  char Drive = 0;                       // upper-case letter, for the two drive forms
  std::vector<std::string> Components;  // empty components left out
  std::string Host;                     // the whole path, for HostPath
};

DosPath ParseDosPath(std::string_view path);

// Whether two names are the same to DOS: equal but for the letter case of
// "a" to "z".
bool SameDosName(std::string_view a, std::string_view b);

}  // namespace zorvand::platform
