/*
 * Sorts a path by its first characters into one of the start forms, then splits the remainder into
 * names. ParseDosPath does both, leaning on SplitComponents, and SameDosName compares names with
 * the same ASCII-only letter folding. The work is on text alone; the disk is not consulted.
 */
#include "platform/dos_path.h"

namespace zorvand::platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void SplitComponents(std::string_view rest, std::vector<std::string>& out) {
  std::size_t start = 0;
  // Runs one step past the end so that the last name is stored too. "\RA\\X" gives "RA" and "X",
  // as the empty pieces are skipped.
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || IsSeparator(rest[i])) {
      if (i > start) out.emplace_back(rest.substr(start, i - start));
      start = i + 1;
    }
  }
}

}  // namespace

DosPath ParseDosPath(std::string_view path) {
  DosPath parsed;
  if (!path.empty() && path[0] == '/') {
    parsed.From = DosPath::Start::HostPath;
    parsed.Host = std::string(path);
    return parsed;
  }
  std::string_view rest = path;
  if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == ':') {
    parsed.Drive = UpperLetter(rest[0]);
    rest.remove_prefix(2);
    bool rooted = !rest.empty() && IsSeparator(rest[0]);
    parsed.From = rooted ? DosPath::Start::DriveRoot : DosPath::Start::DriveCurrent;
  } else if (!rest.empty() && IsSeparator(rest[0])) {
    parsed.From = DosPath::Start::CurrentDriveRoot;
  }
  SplitComponents(rest, parsed.Components);
  return parsed;
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
  }
  return true;
}

}  // namespace zorvand::platform
