/*
 * Builds an error's report text once, at construction, so that what() only returns it, and maps
 * host errno values onto DOS numbers, several to one, so the errno cannot be recovered from the
 * result.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <utility>

namespace zorvand::platform {

IoError::IoError(int code, std::string action, std::string path)
    : code_(code), action_(std::move(action)), path_(std::move(path)) {
  // Uses the members because the parameters action and path have already been moved from.
  summary_ = "I/O error " + std::to_string(code_) + " (" + DosErrorMeaning(code_) + ") " + action_ +
             " " + path_;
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
      // An errno in none of the groups above takes the caller's number: ENOSPC with fallback 101
      // gives 101.
      return fallback;
  }
}

}  // namespace zorvand::platform
