// An in-memory platform for unit tests and fuzz targets: files in a map, a
// settable clock, a captured console, a read or a file operation that
// fails on demand, and a lock that another process holds on demand. Paths are compared as DOS
// compares names (letter case aside, "/" as "\"); drives are just part of the name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace zorvand::platform {

class FakeConsole : public Console {
 public:
  void Write(std::string_view text) override { Output.append(text); }
  void Flush() override {}
  void WriteErrorLine(std::string_view text) override {
    Errors.append(text);
    Errors.push_back('\n');
  }
  bool WantsProgressMarks() const override { return ProgressMarks; }

  std::string Output;  // code page 437, line ends as "\n"
  std::string Errors;
  bool ProgressMarks = true;
};

class FakePlatform : public Platform {
 public:
  // Puts a file there with this content. A file already there keeps its
  // identity (FileStatus: the same device and inode), as a file written
  // over in place does; Remove it first for a new file at the same name.
  void AddFile(std::string_view path, std::string content, bool readOnly = false);
  // The content of a file, or nothing if it does not exist.
  std::optional<std::string> Content(std::string_view path) const;
  // Every file's name as it was first created, in DOS order of names.
  std::vector<std::string> FileNames() const;

  // The n-th (from 1) create, write, close or rename from now on fails with
  // the given DOS error number; 0 fails nothing.
  void FailOperation(int n, int code = DOS_WRITE_FAILED);
  // How many creates, writes, closes and renames have been made so far.
  int Operations() const { return operations_; }

  // The n-th (from 1) read from now on, from whichever file, fails with the
  // given DOS error number, as a failed read of the disk does; 0 fails
  // nothing. Reads are counted apart from the operations above.
  void FailRead(int n, int code = DOS_READ_PAST_END);
  // Every file reads as if a bad block of the disk began at this offset:
  // a read stops short of it, and one that starts there fails with
  // DOS_READ_PAST_END. Unlike FailRead, the same for any order of reads.
  std::size_t BadBlockAt = SIZE_MAX;

  std::unique_ptr<InputFile> Open(std::string_view path, Access access) override;
  std::unique_ptr<OutputFile> Create(std::string_view path, std::string_view modelPath) override;
  std::unique_ptr<InPlaceFile> OpenInPlace(std::string_view path) override;
  void Rename(std::string_view from, std::string_view to) override;
  void Remove(std::string_view path) noexcept override;
  bool Exists(std::string_view path) override;
  std::unique_ptr<DirectoryLock> LockDirectory(std::string_view path, LockMode mode,
                                               std::chrono::milliseconds patience) override;
  LocalTime Now() override { return Clock; }
  Console& HostConsole() override { return Terminal; }
  unsigned ScanHelpers() override { return Helpers; }

  std::optional<IoError> WhyNotWritable(std::string_view path) override;
  std::optional<LocalTime> ModifiedAt(std::string_view path) override;

  // The bytes read from a file so far, by the path as opened (letter case
  // aside), and the threads that read any file.
  std::uint64_t BytesReadFrom(std::string_view path) const;
  std::size_t ReadingThreads() const;

  // Directories (DOS paths, letter case aside) in which no file may be
  // created, as on a host that does not let this process write them.
  std::vector<std::string> ReadOnlyDirectories;
  // When files were last written, by path; a file not listed: not known.
  std::map<std::string, LocalTime> Written;

  LocalTime Clock{1991, 3, 5, 7, 15, 2};
  FakeConsole Terminal;
  unsigned Helpers = 0;               // ScanHelpers
  std::vector<std::string> Opened;    // paths as asked, in order
  std::vector<std::string> Created;   // paths as asked, in order
  std::vector<std::string> ReadFrom;  // the path of each read, as opened, in order

  // Another process holds the lock of every directory in this mode while
  // this is set: a LockDirectory that asks for a mode it excludes (any
  // mode beside Exclusive, Exclusive beside Shared) returns null. If
  // HolderEndsWhileWaiting is set too, the holder lets go as soon as a
  // LockDirectory waits.
  std::optional<LockMode> LockHeldElsewhere;
  bool HolderEndsWhileWaiting = false;
  struct LockRequest {
    std::string Path;
    LockMode Mode = LockMode::Exclusive;
    std::chrono::milliseconds Patience{0};
    bool operator==(const LockRequest&) const = default;
  };
  std::vector<LockRequest> LockRequests;  // each LockDirectory, in order

  struct File {
    std::string Name;
    std::string Bytes;
    bool ReadOnly = false;
    // Its FileStatus: the inode, on device 1, given when it was made, and
    // the number of its last change (AddFile, Create or a write) as its
    // time of modification in seconds.
    std::uint64_t Inode = 0;
    std::int64_t Changed = 0;
    // Its names: a second one (a hard link) keeps it from being changed
    // where it stands.
    std::uint64_t Links = 1;
    // The name is a symbolic link to the file: read through as the sysop's
    // files are, refused where a link is refused (Access::Staged and
    // InPlace, OpenInPlace).
    bool SymbolicLink = false;
  };
  // The file at path, for a test that changes what the host knows of it;
  // null when there is none.
  std::shared_ptr<File> FileAt(std::string_view path);
  // Counts one operation; throws the planned failure when its turn comes.
  void CountOperation(std::string_view action, std::string_view path);
  // Counts one read; throws the planned failure when its turn comes. Then
  // the bytes it read.
  void CountRead(std::string_view path);
  void CountBytesRead(std::string_view path, std::size_t bytes);
  // The next number of a change, for File::Changed.
  std::int64_t NextChange() { return ++changes_; }

 private:
  static std::string Key(std::string_view path);
  std::shared_ptr<File> NewFile(std::string_view path, std::string content, bool readOnly);

  std::map<std::string, std::shared_ptr<File>> files_;
  int operations_ = 0;
  int failAt_ = 0;
  int failCode_ = DOS_WRITE_FAILED;
  std::uint64_t inodes_ = 0;
  std::int64_t changes_ = 0;
  int reads_ = 0;
  int failReadAt_ = 0;
  int failReadCode_ = DOS_READ_PAST_END;
  std::map<std::string, std::uint64_t> bytesRead_;
  std::set<std::thread::id> readingThreads_;
  // Movable, as tests build a platform in a function and return it.
  std::unique_ptr<std::mutex> readsCounted_ = std::make_unique<std::mutex>();
};

}  // namespace zorvand::platform
