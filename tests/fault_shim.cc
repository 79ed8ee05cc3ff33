// A preload library for the fault-injection tests: counts the file
// operations that change the disk (opening a file for writing, write,
// ftruncate, futimens, fsync, close of a written file, rename) and makes the k-th of
// them fail, or kills the process at it, as a full disk, a failing flush or
// a power cut would, or stops it there, as a run that hangs would.
//
//   ZORVAND_FAULT_AT=k        the operation to strike (from 1); unset: none
//   ZORVAND_FAULT_KILL=1      kill the process with SIGKILL instead of failing
//   ZORVAND_FAULT_STOP=path   instead, write the process id and a line end to
//                             path and stop the process with SIGSTOP; on
//                             SIGCONT the operation goes ahead
//   ZORVAND_FAULT_COUNT=path  write the number of operations seen at exit
//
// Standard input, output and error are never counted.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bitset>

#include "tests/shim_opens.h"

using shim::Next;

namespace {

std::atomic<long> operations{0};
std::bitset<4096> writtenFds;

long FaultAt() {
  static long at = [] {
    const char* value = getenv("ZORVAND_FAULT_AT");
    return value ? atol(value) : 0L;
  }();
  return at;
}

// Tells the test which process to continue, then waits for it to do so.
// The id is written with the C library's calls, which this library does
// not count.
void StopHere(const char* path);

// True when this operation is to fail; never returns when it is to be
// killed, and returns false once continued when it is to be stopped.
bool Strike() {
  long number = ++operations;
  if (number != FaultAt()) return false;
  if (const char* stop = getenv("ZORVAND_FAULT_STOP")) {
    StopHere(stop);
    return false;
  }
  const char* kill = getenv("ZORVAND_FAULT_KILL");
  if (kill && kill[0] == '1') raise(SIGKILL);
  return true;
}

bool Counted(int fd) {
  return fd > 2 && fd < static_cast<int>(writtenFds.size()) && writtenFds[fd];
}

int TrackOpen(int fd, int flags) {
  if (fd > 2 && fd < static_cast<int>(writtenFds.size())) {
    // A file opened only to prove it may be written is read, not written.
    writtenFds[fd] = (flags & (O_WRONLY | O_CREAT)) != 0;
  }
  return fd;
}

bool WantsWriting(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

void StopHere(const char* path) {
  char text[32];
  int length = snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
  int fd = Next<int (*)(const char*, int, ...)>("open")(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    [[maybe_unused]] ssize_t put =
        Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, text, length);
    Next<int (*)(int)>("close")(fd);
  }
  raise(SIGSTOP);
}

__attribute__((destructor)) void ReportCount() {
  if (const char* path = getenv("ZORVAND_FAULT_COUNT")) {
    if (FILE* out = fopen(path, "w")) {
      fprintf(out, "%ld\n", operations.load());
      fclose(out);
    }
  }
}

}  // namespace

namespace shim {
// An open that may write is an operation, which may fail as a disk full.
bool RefuseOpen(int flags) {
  if (!WantsWriting(flags) || !Strike()) return false;
  errno = ENOSPC;
  return true;
}
int Opened(const char*, int flags, int fd) { return TrackOpen(fd, flags); }
}  // namespace shim

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count) {
  if (Counted(fd) && Strike()) return errno = ENOSPC, -1;
  return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, count);
}

int ftruncate(int fd, off_t length) {
  if (Counted(fd) && Strike()) return errno = EIO, -1;
  return Next<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int ftruncate64(int fd, off64_t length) {
  if (Counted(fd) && Strike()) return errno = EIO, -1;
  return Next<int (*)(int, off64_t)>("ftruncate64")(fd, length);
}

int futimens(int fd, const struct timespec times[2]) {
  if (Counted(fd) && Strike()) return errno = EIO, -1;
  return Next<int (*)(int, const struct timespec*)>("futimens")(fd, times);
}

int fsync(int fd) {
  if (fd > 2 && Strike()) return errno = EIO, -1;
  return Next<int (*)(int)>("fsync")(fd);
}

int close(int fd) {
  bool counted = Counted(fd);
  if (fd > 2 && fd < static_cast<int>(writtenFds.size())) writtenFds[fd] = false;
  bool fail = counted && Strike();
  int result = Next<int (*)(int)>("close")(fd);
  if (fail) return errno = EIO, -1;
  return result;
}

int rename(const char* from, const char* to) {
  if (Strike()) return errno = EIO, -1;
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

}  // extern "C"
