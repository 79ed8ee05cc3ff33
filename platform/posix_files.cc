// The host's files: every input opened without blocking and refused unless
// it is a regular file, every new file created afresh without following a
// link, and the lock on a directory that keeps runs in it from overlapping.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/posix_platform.h"

namespace zorvand::platform {
namespace {

// DOS's read-only attribute is the owner's write permission on the host; it
// holds for every user, root included, as it does under DOS.
bool IsReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

IoError OpenError(int hostError, std::string_view action, std::string_view path,
                  const std::string& hostPath) {
  return HostError(hostError, DOS_ACCESS_DENIED, action, path, hostPath);
}

// Why a file with a second name (a hard link) is not changed where it
// stands: the change would reach the other name too.
constexpr std::string_view SECOND_NAME = "a file with a second name, not changed where it stands";

IoError Denied(std::string_view action, std::string_view path, const std::string& hostPath,
               std::string_view reason) {
  return IoError(DOS_ACCESS_DENIED, std::string(action), std::string(path), hostPath,
                 std::string(reason));
}

// Why a file that opened is not one to read: a directory as the host
// names it, anything else but a regular file in the system's words.
std::string NotReadableReason(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return HostReason(EISDIR);
  if (!S_ISREG(info.st_mode)) return std::string(NOT_A_REGULAR_FILE);
  return std::string(READ_ONLY_FILE);
}

// Opens an input. A FIFO, a device, a socket or a directory could block the
// open or every read, or read without end: it is opened without blocking
// and refused at once. A Staged or InPlace file is never reached through
// a link, and an InPlace one has one name only.
int OpenRegularFile(const std::string& hostPath, Access access, std::string_view path) {
  const bool noLink = access == Access::Staged || access == Access::InPlace;
  int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (access == Access::ReadWrite ? O_RDWR : O_RDONLY);
  if (noLink) flags |= O_NOFOLLOW;
  int fd = open(hostPath.c_str(), flags);
  if (fd < 0) {
    // A link at a staged name is refused like any other file that is not
    // regular, not taken for a missing directory.
    if (noLink && errno == ELOOP) {
      throw Denied("opening", path, hostPath, "a link where this program keeps a file of its own");
    }
    // A socket cannot be opened at all; the host's words for that ("No such
    // device or address") would send the sysop looking for the wrong thing.
    if (errno == ENXIO) throw Denied("opening", path, hostPath, NOT_A_REGULAR_FILE);
    throw OpenError(errno, "opening", path, hostPath);
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    int failed = errno;
    close(fd);
    throw OpenError(failed, "opening", path, hostPath);
  }
  if (!S_ISREG(info.st_mode) || (access == Access::ReadWrite && IsReadOnly(info))) {
    close(fd);
    throw Denied("opening", path, hostPath, NotReadableReason(info));
  }
  if (access == Access::InPlace && info.st_nlink != 1) {
    close(fd);
    throw Denied("opening", path, hostPath, SECOND_NAME);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A replaced file keeps the mode of the file it replaces, and its owner and
// group where the process may set them (as root, or a group the user is
// in). Either may be impossible on the host's file system (a DOS drive
// mounted as FAT has neither); the file is then as the umask makes it.
//
// Only a regular file at the name is a model: a link there (planted by
// whoever may write the directory) would hand the new file the owner and
// mode of whatever it points at, another user's setuid program or a
// secret of root's, so with a link or anything else there the file keeps
// the umask's mode. The set-user-id, set-group-id and sticky bits are
// never carried over: a bulletin is no program.
void TakeOwnerAndMode(int fd, const std::string& modelHostPath) {
  struct stat model;
  struct stat made;
  if (lstat(modelHostPath.c_str(), &model) != 0 || !S_ISREG(model.st_mode) ||
      fstat(fd, &made) != 0) {
    return;
  }
  if (model.st_uid != made.st_uid || model.st_gid != made.st_gid) {
    if (fchown(fd, model.st_uid, model.st_gid) != 0 && model.st_gid != made.st_gid) {
      [[maybe_unused]] int ignored = fchown(fd, static_cast<uid_t>(-1), model.st_gid);
    }
  }
  [[maybe_unused]] int ignored = fchmod(fd, model.st_mode & 0777);
}

class PosixDirectoryLock : public DirectoryLock {
 public:
  explicit PosixDirectoryLock(int fd) : fd_(fd) {}
  ~PosixDirectoryLock() override { close(fd_); }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// A failed read, seek or write keeps its DOS number whatever the host's
// reason: DOS reports each as a failed read or write.
IoError TransferError(int code, std::string_view action, const std::string& path,
                      const std::string& hostPath, int hostError) {
  return IoError(code, std::string(action), path, hostPath, HostReason(hostError));
}

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, std::string path, std::string hostPath)
      : fd_(fd), path_(std::move(path)), hostPath_(std::move(hostPath)) {}
  ~PosixInputFile() override { close(fd_); }

  std::size_t Read(std::span<char> buffer) override {
    while (true) {
      ssize_t got = read(fd_, buffer.data(), buffer.size());
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR)
        throw TransferError(DOS_READ_PAST_END, "reading", path_, hostPath_, errno);
    }
  }

  void Seek(std::uint64_t offset) override {
    if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
      throw TransferError(DOS_READ_PAST_END, "seeking in", path_, hostPath_, errno);
    }
  }

  bool CanReadAt() const override { return true; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    while (true) {
      ssize_t got = pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR)
        throw TransferError(DOS_READ_PAST_END, "reading", path_, hostPath_, errno);
    }
  }

  std::string_view HostPath() const override { return hostPath_; }

  std::uint64_t SizeHint() override {
    struct stat status {};
    return fstat(fd_, &status) == 0 && status.st_size > 0
               ? static_cast<std::uint64_t>(status.st_size)
               : 0;
  }

  std::optional<FileStatus> Status() override {
    struct stat status {};
    if (fstat(fd_, &status) != 0) return std::nullopt;
    FileStatus found;
    found.Device = static_cast<std::uint64_t>(status.st_dev);
    found.Inode = static_cast<std::uint64_t>(status.st_ino);
    found.Size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    found.ModifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    found.ModifiedNanoseconds = static_cast<std::uint32_t>(status.st_mtim.tv_nsec);
    return found;
  }

 private:
  int fd_;
  std::string path_;
  std::string hostPath_;
};

// Writes every byte, as a short write may leave some.
void WriteAllTo(int fd, std::string_view bytes, const std::string& path,
                const std::string& hostPath) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing and reports nothing is a full disk.
    if (put <= 0) {
      throw TransferError(DOS_WRITE_FAILED, "writing", path, hostPath, put < 0 ? errno : ENOSPC);
    }
    done += static_cast<std::size_t>(put);
  }
}

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string path, std::string hostPath)
      : fd_(fd), path_(std::move(path)), hostPath_(std::move(hostPath)) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) close(fd_);
  }

  // Small pieces gather in the buffer; a piece as large as the buffer goes
  // to the file at once, not through a copy.
  void Write(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > BUFFER_LIMIT) Drain();
    if (bytes.size() >= BUFFER_LIMIT) {
      WriteAll(bytes);
      return;
    }
    buffer_.append(bytes);
  }

  void Close() override {
    Drain();
    int failed = fsync(fd_) == 0 ? 0 : errno;
    if (close(fd_) != 0 && failed == 0) failed = errno;
    fd_ = -1;
    if (failed != 0) throw TransferError(DOS_WRITE_FAILED, "closing", path_, hostPath_, failed);
  }

 private:
  static constexpr std::size_t BUFFER_LIMIT = 64 * 1024;

  void Drain() {
    WriteAll(buffer_);
    buffer_.clear();
  }

  void WriteAll(std::string_view bytes) { WriteAllTo(fd_, bytes, path_, hostPath_); }

  int fd_;
  std::string path_;
  std::string hostPath_;
  std::string buffer_;
};

// Opened for writing only, every write going to the end of the file
// (O_APPEND), so that after a cut the bytes follow the cut.
class PosixInPlaceFile : public InPlaceFile {
 public:
  PosixInPlaceFile(int fd, std::string path, std::string hostPath)
      : fd_(fd), path_(std::move(path)), hostPath_(std::move(hostPath)) {}
  ~PosixInPlaceFile() override {
    if (fd_ >= 0) close(fd_);
  }

  void CutAt(std::uint64_t size) override {
    if (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      throw TransferError(DOS_WRITE_FAILED, "cutting", path_, hostPath_, errno);
    }
  }

  void Append(std::string_view bytes) override { WriteAllTo(fd_, bytes, path_, hostPath_); }

  void Finish(std::int64_t modifiedSeconds, std::uint32_t modifiedNanoseconds) override {
    const struct timespec times[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(modifiedSeconds), static_cast<long>(modifiedNanoseconds)}};
    int failed = futimens(fd_, times) == 0 && fsync(fd_) == 0 ? 0 : errno;
    if (close(fd_) != 0 && failed == 0) failed = errno;
    fd_ = -1;
    if (failed != 0) throw TransferError(DOS_WRITE_FAILED, "closing", path_, hostPath_, failed);
  }

 private:
  int fd_;
  std::string path_;
  std::string hostPath_;
};

// A rename is on the disk only once its directory is.
void SyncDirectoryOf(const std::string& hostPath, std::string_view dosPath) {
  std::size_t slash = hostPath.find_last_of('/');
  std::string directory = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int failed = fd < 0 || fsync(fd) != 0 ? errno : 0;
  if (fd >= 0) close(fd);
  if (failed != 0) {
    throw TransferError(DOS_WRITE_FAILED, "flushing the directory of", std::string(dosPath),
                        directory, failed);
  }
}

}  // namespace

PosixPlatform::PosixPlatform() : PosixPlatform(HostPaths::FromEnvironment()) {}

PosixPlatform::PosixPlatform(HostPaths paths)
    : paths_(std::move(paths)), console_(MakePosixConsole()) {}

PosixPlatform::~PosixPlatform() = default;

std::unique_ptr<InputFile> PosixPlatform::Open(std::string_view path, Access access) {
  std::string hostPath = paths_.Resolve(path, "opening").Path;
  int fd = OpenRegularFile(hostPath, access, path);
  return std::make_unique<PosixInputFile>(fd, std::string(path), std::move(hostPath));
}

std::unique_ptr<OutputFile> PosixPlatform::Create(std::string_view path,
                                                  std::string_view modelPath) {
  HostPaths::Found found = paths_.Resolve(path, "creating");
  struct stat info;
  if (lstat(found.Path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && IsReadOnly(info))) {
      throw Denied("creating", path, found.Path,
                   S_ISDIR(info.st_mode) ? HostReason(EISDIR) : std::string(READ_ONLY_FILE));
    }
    // A link planted here is removed, not written through.
    if (unlink(found.Path.c_str()) != 0 && errno != ENOENT)
      throw OpenError(errno, "creating", path, found.Path);
  }
  int fd = open(found.Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) throw OpenError(errno, "creating", path, found.Path);
  if (!modelPath.empty()) {
    HostPaths::Found model = paths_.Resolve(modelPath, "creating");
    if (model.Exists) TakeOwnerAndMode(fd, model.Path);
  }
  return std::make_unique<PosixOutputFile>(fd, std::string(path), std::move(found.Path));
}

std::unique_ptr<InPlaceFile> PosixPlatform::OpenInPlace(std::string_view path) {
  std::string hostPath = paths_.Resolve(path, "opening").Path;
  int fd =
      open(hostPath.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) {
      throw Denied("opening", path, hostPath, "a link, not changed where it stands");
    }
    throw OpenError(errno, "opening", path, hostPath);
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    int failed = errno;
    close(fd);
    throw OpenError(failed, "opening", path, hostPath);
  }
  if (!S_ISREG(info.st_mode) || info.st_nlink != 1) {
    close(fd);
    throw Denied("opening", path, hostPath,
                 S_ISREG(info.st_mode) ? std::string(SECOND_NAME) : NotReadableReason(info));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixInPlaceFile>(fd, std::string(path), std::move(hostPath));
}

void PosixPlatform::Rename(std::string_view from, std::string_view to) {
  std::string source = paths_.Resolve(from, "renaming").Path;
  std::string target = paths_.Resolve(to, "renaming").Path;
  if (rename(source.c_str(), target.c_str()) != 0) {
    throw TransferError(DOS_WRITE_FAILED, "renaming", std::string(from) + " to " + std::string(to),
                        source + " to " + target, errno);
  }
  SyncDirectoryOf(target, to);
}

void PosixPlatform::Remove(std::string_view path) noexcept {
  try {
    HostPaths::Found found = paths_.Resolve(path, "removing");
    if (found.Exists) unlink(found.Path.c_str());
  } catch (...) {
    // Nothing to remove where the directory itself is missing.
  }
}

bool PosixPlatform::Exists(std::string_view path) {
  try {
    return paths_.Resolve(path, "looking for").Exists;
  } catch (const IoError&) {
    return false;
  }
}

// flock works on a directory opened read only, so the lock needs no
// file of its own and no permission to write there.
std::unique_ptr<DirectoryLock> PosixPlatform::LockDirectory(std::string_view path, LockMode mode,
                                                            std::chrono::milliseconds patience) {
  std::string hostPath = paths_.Resolve(path, "locking").Path;
  int fd = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw OpenError(errno, "locking", path, hostPath);
  auto lock = std::make_unique<PosixDirectoryLock>(fd);
  int operation = (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (flock(lock->Fd(), operation) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw OpenError(errno, "locking", path, hostPath);
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return lock;
}

LocalTime PosixPlatform::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

Console& PosixPlatform::HostConsole() { return *console_; }

std::string PosixPlatform::HostPathOf(std::string_view path) { return paths_.HostPathOf(path); }

// As the process itself would be let write there: by its effective user
// and groups, and not on a file system mounted read-only.
std::optional<IoError> PosixPlatform::WhyNotWritable(std::string_view path) {
  HostPaths::Found found;
  try {
    found = paths_.Resolve(path, "creating");
  } catch (const IoError& error) {
    return error;
  }
  // The directory with its final slash ("/" itself for the root).
  std::size_t slash = found.Path.find_last_of('/');
  std::string directory(".");
  if (slash != std::string::npos) directory.assign(found.Path, 0, slash + 1);
  if (faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
  return HostError(errno, DOS_ACCESS_DENIED, "creating", path, directory);
}

std::optional<LocalTime> PosixPlatform::ModifiedAt(std::string_view path) {
  try {
    HostPaths::Found found = paths_.Resolve(path, "looking at");
    struct stat info;
    if (!found.Exists || stat(found.Path.c_str(), &info) != 0) return std::nullopt;
    std::tm local{};
    localtime_r(&info.st_mtime, &local);
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
  } catch (const IoError&) {
    return std::nullopt;
  }
}

}  // namespace zorvand::platform
