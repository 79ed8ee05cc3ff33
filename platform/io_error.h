// The one error type of the system: a failed file or console operation, with
// the MS-DOS error number that the batch job sees as the exit status, the
// DOS path it concerned, the host path where that path was looked for, and
// the host's reason in a person's words.
//
// The numbers are those of the DOS run-time, the same on every host, so that
// a batch file written for the BBS can test them with ERRORLEVEL.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace zorvand::platform {

inline constexpr int DOS_FILE_NOT_FOUND = 2;
inline constexpr int DOS_PATH_NOT_FOUND = 3;
inline constexpr int DOS_ACCESS_DENIED = 5;
inline constexpr int DOS_READ_PAST_END = 100;  // also a short record
inline constexpr int DOS_WRITE_FAILED = 101;   // disk full, flush, close, rename
inline constexpr int DOS_INVALID_NUMBER = 106;

class IoError : public std::exception {
 public:
  // action says what was being done ("opening", "reading", ...). hostPath
  // is where path was looked for on the host (empty when it is not known,
  // as for a drive without its folder); reason says why it failed, as the
  // host's strerror does ("No such file or directory"), or in the system's
  // own words where the host saw no error (a record cut short).
  IoError(int code, std::string action, std::string path, std::string hostPath = "",
          std::string reason = "");

  int Code() const { return code_; }
  const std::string& Action() const { return action_; }
  const std::string& Path() const { return path_; }
  const std::string& HostPath() const { return hostPath_; }
  const std::string& Reason() const { return reason_; }
  // "PATH at HOSTPATH", or the path alone where the host path is not known
  // or is the path itself (a host path given as it stands).
  std::string Place() const;
  // "ACTION PLACE: REASON", without ": REASON" when there is none.
  std::string Described() const;
  // "I/O error N (meaning) ACTION PLACE: REASON": the text of the I/O
  // error report, built here only.
  const char* what() const noexcept override { return summary_.c_str(); }

 private:
  int code_;
  std::string action_;
  std::string path_;
  std::string hostPath_;
  std::string reason_;
  std::string summary_;
};

// "PATH at HOSTPATH", or path alone where hostPath is empty or path itself.
// The console shows its text as code page 437: the host path, UTF-8 as the
// host names its files, is given in code page 437, a character that has
// none as "?", and a control byte as a space.
std::string PlaceOf(std::string_view path, std::string_view hostPath);

// A host path as PlaceOf shows it.
std::string ShownHostPath(std::string_view hostPath);

// The short English meaning of a DOS error number, for the error report.
const char* DosErrorMeaning(int code);

// Turns a host errno into the DOS error number of the same failure.
// fallback is the number for errors that DOS would report as a failed read
// or write rather than a failed open.
int DosErrorFromErrno(int hostError, int fallback);

// The host's words for an errno, as strerror gives them ("Permission
// denied"); safe on any thread.
std::string HostReason(int hostError);

// The error of a failed host call: the DOS number of hostError (fallback
// as DosErrorFromErrno has it), and its reason. Every error made from an
// errno is made here.
IoError HostError(int hostError, int fallback, std::string_view action, std::string_view path,
                  std::string_view hostPath);

// The reasons of the failures that the host does not see as errors.
inline constexpr std::string_view NOT_A_REGULAR_FILE =
    "not a regular file (a FIFO, a device or a socket)";
inline constexpr std::string_view READ_ONLY_FILE = "the file is read-only";
inline constexpr std::string_view RECORD_CUT_SHORT = "the file ends before its record does";

}  // namespace zorvand::platform
