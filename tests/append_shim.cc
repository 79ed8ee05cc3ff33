// A preload library that plays the BBS logging a call on one node while the
// run reads the log of another: the first time the run reads from a file
// whose path ends with ZORVAND_APPEND_WHEN_READ, it appends to the file
// ZORVAND_APPEND_TO the text ZORVAND_APPEND_TEXT, its strftime conversions
// (%d %b %H:%M:%S, %a, %y) filled from the clock's current second, as the BBS
// dates its lines. Once a process. Under libfaketime the clock is the fixed
// one of the test.
//
// The file is known by the opens that name it and forgotten when closed, so
// that a descriptor used again for another file is not taken for it; reads
// by read and pread, from any thread, count.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "tests/shim_opens.h"

using shim::Next;

namespace {

std::atomic<int> watchedFd{-1};
std::atomic<bool> appended{false};

bool IsWatched(const char* path) {
  const char* ending = getenv("ZORVAND_APPEND_WHEN_READ");
  if (path == nullptr || ending == nullptr) return false;
  size_t pathLength = strlen(path);
  size_t endingLength = strlen(ending);
  return pathLength >= endingLength && strcmp(path + pathLength - endingLength, ending) == 0;
}

int Track(const char* path, int fd) {
  if (fd >= 0 && IsWatched(path)) watchedFd = fd;
  return fd;
}

// Appends the text, dated now, to the other node's log.
void AppendOnce(int fd) {
  if (fd < 0 || fd != watchedFd.load() || appended.exchange(true)) return;
  const char* target = getenv("ZORVAND_APPEND_TO");
  const char* text = getenv("ZORVAND_APPEND_TEXT");
  if (target == nullptr || text == nullptr) return;
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  static char dated[4096];
  size_t length = strftime(dated, sizeof dated, text, &local);
  int out = Next<int (*)(const char*, int, ...)>("open")(target, O_WRONLY | O_APPEND);
  if (out < 0) return;
  ssize_t written = Next<ssize_t (*)(int, const void*, size_t)>("write")(out, dated, length);
  (void)written;
  Next<int (*)(int)>("close")(out);
}

}  // namespace

namespace shim {
bool RefuseOpen(int) { return false; }
int Opened(const char* path, int, int fd) { return Track(path, fd); }
}  // namespace shim

extern "C" {

int close(int fd) {
  int expected = fd;
  watchedFd.compare_exchange_strong(expected, -1);
  return Next<int (*)(int)>("close")(fd);
}

ssize_t read(int fd, void* buffer, size_t count) {
  AppendOnce(fd);
  return Next<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  AppendOnce(fd);
  return Next<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  AppendOnce(fd);
  return Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64")(fd, buffer, count, offset);
}

}  // extern "C"
