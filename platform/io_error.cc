/*
 * Turns a host errno into an IoError and composes the error's text. HostError maps the errno to a
 * DOS number and fetches the host's words for it; the constructor then joins these with the action
 * and the place. The place goes through ShownHostPath, which makes the host path fit to show.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/cp437.h"

namespace zorvand::platform {

IoError::IoError(int code, std::string action, std::string path, std::string hostPath,
                 std::string reason)
    : code_(code),
      action_(std::move(action)),
      path_(std::move(path)),
      hostPath_(std::move(hostPath)),
      reason_(std::move(reason)) {
  // Set in the body, once the members that Described reads are filled; what() then only hands out
  // this string and can stay noexcept.
  summary_ =
      "I/O error " + std::to_string(code_) + " (" + DosErrorMeaning(code_) + ") " + Described();
}

std::string IoError::Place() const { return PlaceOf(path_, hostPath_); }

std::string IoError::Described() const {
  std::string text = action_ + " " + Place();
  if (!reason_.empty()) text += ": " + reason_;
  return text;
}

std::string PlaceOf(std::string_view path, std::string_view hostPath) {
  if (hostPath.empty()) return std::string(path);
  if (hostPath == path) return ShownHostPath(path);
  return std::string(path) + " at " + ShownHostPath(hostPath);
}

std::string ShownHostPath(std::string_view hostPath) {
  std::string shown;
  if (!AppendUtf8AsCp437(hostPath, shown)) {
    // Drops whatever a failed conversion appended; the fallback then writes one '?' per byte, so a
    // two-byte character shows as two.
    shown.clear();
    for (char c : hostPath) shown.push_back(static_cast<unsigned char>(c) >= 0x80 ? '?' : c);
  }
  for (char& c : shown) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // blanked too.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

const char* DosErrorMeaning(int code) {
  switch (code) {
    case DOS_FILE_NOT_FOUND:
      return "file not found";
    case DOS_PATH_NOT_FOUND:
      return "path not found";
    case DOS_ACCESS_DENIED:
      return "access denied";
    case DOS_READ_PAST_END:
      return "read past end of file";
    case DOS_WRITE_FAILED:
      return "write failed";
    case DOS_INVALID_NUMBER:
      return "invalid numeric format";
    default:
      return "I/O failure";
  }
}

int DosErrorFromErrno(int hostError, int fallback) {
  switch (hostError) {
    case ENOENT:
      return DOS_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DOS_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return DOS_ACCESS_DENIED;
    default:
      // ENOSPC, for one, has no case: with DOS_WRITE_FAILED as fallback it gives 101.
      return fallback;
  }
}

std::string HostReason(int hostError) { return std::generic_category().message(hostError); }

IoError HostError(int hostError, int fallback, std::string_view action, std::string_view path,
                  std::string_view hostPath) {
  return IoError(DosErrorFromErrno(hostError, fallback), std::string(action), std::string(path),
                 std::string(hostPath), HostReason(hostError));
}

}  // namespace zorvand::platform
