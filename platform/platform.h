// The stand-in for MS-DOS that every step receives: files named by DOS paths,
// the clock and the console. The POSIX implementation serves the real program;
// the in-memory fake (fake_platform.h) serves the unit tests and fuzz targets.
//
// Every operation that can fail throws IoError, except the Try... opens, which
// the steps use where the system tests a file's presence itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/io_error.h"

namespace zorvand::platform {

struct LocalTime {
  int Year = 0;  // with its century
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// Which file an open file is, and how it stood when asked: a run that
// records a file as it left it (core/state_file.h) tells by these whether
// the next run finds the same file. Device and Inode name the file whatever
// its path: a log rotated, or replaced by an editor that saves a new file,
// is another file; one appended to, or rewritten in place, is the same.
struct FileStatus {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  // The last change of its content, in seconds and nanoseconds since 1970.
  std::int64_t ModifiedSeconds = 0;
  std::uint32_t ModifiedNanoseconds = 0;

  bool operator==(const FileStatus&) const = default;
};

// A file open for reading. Read returns the number of bytes placed in buffer,
// 0 only at the end of the file.
class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual std::size_t Read(std::span<char> buffer) = 0;
  virtual void Seek(std::uint64_t offset) = 0;
  // The file's size as it was opened, for a reader that wants the whole of
  // it in one buffer; 0 when not known. Only a hint: the reader still reads
  // to the end.
  virtual std::uint64_t SizeHint() { return 0; }
  // Reads from offset without moving the place that Read reads from, so
  // that threads may read parts of one file at once; returns the number of
  // bytes placed in buffer, 0 only at or past the end. Only where
  // CanReadAt.
  virtual bool CanReadAt() const { return false; }
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer);
  // Where the file was opened on the host, for an error about it; empty
  // where there is no host file.
  virtual std::string_view HostPath() const { return {}; }
  // The file's status now, or nothing where the host cannot tell (then no
  // run takes it for the file it recorded).
  virtual std::optional<FileStatus> Status() { return std::nullopt; }
};

// A file being written. Close flushes to the disk; a failure there is a
// failed write, like a failure of Write itself.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
};

// A file changed where it stands instead of replaced: cut at an offset and
// appended to. Every failure throws IoError (DOS_WRITE_FAILED).
class InPlaceFile {
 public:
  virtual ~InPlaceFile() = default;
  // Drops every byte from size on.
  virtual void CutAt(std::uint64_t size) = 0;
  // Writes bytes at the end of the file.
  virtual void Append(std::string_view bytes) = 0;
  // Gives the file this time of modification, flushes it to the disk and
  // closes it: a run that records the file as it leaves it knows the time
  // before it changes the file.
  virtual void Finish(std::int64_t modifiedSeconds, std::uint32_t modifiedNanoseconds) = 0;
};

// Standard output and standard error. Text is code page 437; the console
// decides how the host shows it. Output may be buffered until Flush.
class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void Flush() = 0;
  // One line on standard error, after standard output has been flushed.
  // Never fails: standard error is where failures are told, and when it is
  // gone there is nowhere left to tell one.
  virtual void WriteErrorLine(std::string_view text) = 0;
  // Whether the log scan shows its progress as a row of marks, which only a
  // person at a terminal can read, rather than as a count of lines.
  virtual bool WantsProgressMarks() const = 0;
  // A warning that the run goes on after: a StatusLine among the run's
  // lines, or, on a console that keeps standard output quiet
  // (quiet_console.h), a line on standard error.
  virtual void WriteWarning(std::string_view text);
};

// Read and ReadWrite open the sysop's files, following links as the BBS
// does; Staged opens a file that this program wrote under one of its own
// names, and refuses a link there rather than follow it; InPlace opens, to
// read it, a file that this program changes where it stands, refusing a
// link there and a file with more than one name.
enum class Access { Read, ReadWrite, Staged, InPlace };

// How an advisory lock is held: alone, by a run that changes what the
// directory holds, or shared, by readers that change nothing, so that any
// number of them read at once but never while a run holds it.
enum class LockMode { Exclusive, Shared };

// An advisory lock on a directory, held until this goes away.
class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Opens an existing file. Asking for ReadWrite only checks that the file
  // may be written; the handle reads.
  virtual std::unique_ptr<InputFile> Open(std::string_view path, Access access) = 0;
  // Creates path as a new file, never writing through what is found there:
  // a link, a device or a stale file at that name is removed first; a
  // directory or a read-only file is refused (DOS_ACCESS_DENIED), as DOS
  // refuses it. When modelPath names an existing file, the new file takes
  // its mode and, where the process may set them, its owner and group;
  // otherwise the mode that the process's umask gives.
  virtual std::unique_ptr<OutputFile> Create(std::string_view path, std::string_view modelPath) = 0;
  // Opens an existing file to change it where it stands, never through a
  // link: only a regular file with one name is opened; anything else (a
  // link, a file with a second name, a device) throws IoError
  // (DOS_ACCESS_DENIED), as does a file that may not be written.
  virtual std::unique_ptr<InPlaceFile> OpenInPlace(std::string_view path) = 0;
  // Replaces `to` by `from` in one step, and makes that durable.
  virtual void Rename(std::string_view from, std::string_view to) = 0;
  // Removes a file if it is there; never fails.
  virtual void Remove(std::string_view path) noexcept = 0;
  virtual bool Exists(std::string_view path) = 0;
  // Takes an advisory lock on an existing directory, which it opens read
  // only; unlike a lock on a file in it, it outlasts any file saved there
  // as a new one and renamed over the old. While another process holds
  // the lock in a mode that excludes this one, it waits up to `patience`;
  // it returns null if the lock is still held then. A path that names no
  // directory throws IoError.
  virtual std::unique_ptr<DirectoryLock> LockDirectory(std::string_view path, LockMode mode,
                                                       std::chrono::milliseconds patience) = 0;

  virtual LocalTime Now() = 0;
  // The console that the steps write to: the host's standard output and
  // standard error, or the console that RouteConsole set.
  Console& Out() { return routed_ != nullptr ? *routed_ : HostConsole(); }
  // The host's standard output and standard error, whatever Out is.
  virtual Console& HostConsole() = 0;
  // From now on Out is console, or the host's for nullptr; console must
  // outlive its use. For a run whose standard output carries nothing of
  // the steps (quiet_console.h). Returns the console routed before, to be
  // routed again after.
  Console* RouteConsole(Console* console) {
    Console* before = routed_;
    routed_ = console;
    return before;
  }
  // How many threads besides its own the log scan may read a large log
  // with; 0 reads every log in turn on the run's own thread.
  virtual unsigned ScanHelpers() { return 0; }
  // Where path is, or would be, on the host, for a person to look at;
  // empty where that is not known (a drive without its folder, or a
  // platform without host files).
  virtual std::string HostPathOf(std::string_view /*path*/) { return {}; }
  // Why a new file could not be created at path (its directory missing, or
  // not to be written by this process: the host's reason, with the host
  // path of the directory), or nothing when it could. Creates nothing.
  virtual std::optional<IoError> WhyNotWritable(std::string_view /*path*/) { return std::nullopt; }
  // When the file at path was last written, on the local clock; nothing
  // where that is not known.
  virtual std::optional<LocalTime> ModifiedAt(std::string_view /*path*/) { return std::nullopt; }

 private:
  Console* routed_ = nullptr;
};

// Opens a file for reading, or returns null when it is not there (file or
// path not found), where the system tests the file's presence itself. A
// file that is there but may not be read, or is not a regular file, throws
// IoError as Open does: it is never reported as missing.
std::unique_ptr<InputFile> TryOpen(Platform& os, std::string_view path);
// The same, setting missing, when the file is not there, to the error that
// says where it was looked for and why it was not found.
std::unique_ptr<InputFile> TryOpen(Platform& os, std::string_view path,
                                   std::optional<IoError>& missing);

// Reads exactly buffer.size() bytes; a short read is DOS_READ_PAST_END.
void ReadExactly(InputFile& file, std::span<char> buffer, std::string_view pathForError);

// Writes a StatusLine: the BulletPrefix (space, 0xFE, space), the text and
// a line end.
void StatusLine(Console& console, std::string_view text);

}  // namespace zorvand::platform
