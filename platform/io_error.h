// The one error type of the system: a failed file or console operation, with
// the MS-DOS error number that the batch job sees as the exit status.
//
// The numbers are those of the DOS run-time, the same on every host, so that
// a batch file written for the BBS can test them with ERRORLEVEL.
#pragma once

#include <exception>
#include <string>

namespace zorvand::platform {

inline constexpr int DOS_FILE_NOT_FOUND = 2;
inline constexpr int DOS_PATH_NOT_FOUND = 3;
inline constexpr int DOS_ACCESS_DENIED = 5;
inline constexpr int DOS_READ_PAST_END = 100;  // also a short record
inline constexpr int DOS_WRITE_FAILED = 101;   // disk full, flush, close, rename
inline constexpr int DOS_INVALID_NUMBER = 106;

class IoError : public std::exception {
 public:
  // action says what was being done ("opening", "reading", ...).
  IoError(int code, std::string action, std::string path);

  int Code() const { return code_; }
  const std::string& Action() const { return action_; }
  const std::string& Path() const { return path_; }
  // "I/O error N (meaning) action path": the text of the I/O error report,
  // built here only.
  const char* what() const noexcept override { return summary_.c_str(); }

 private:
  int code_;
  std::string action_;
  std::string path_;
  std::string summary_;
};

// The short English meaning of a DOS error number, for the error report.
const char* DosErrorMeaning(int code);

// Turns a host errno into the DOS error number of the same failure.
// fallback is the number for errors that DOS would report as a failed read
// or write rather than a failed open.
int DosErrorFromErrno(int hostError, int fallback);

}  // namespace zorvand::platform
