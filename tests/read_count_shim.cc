// A preload library that counts the bytes a process reads from one file:
// every read, pread and pread64, from any thread, of a descriptor opened on
// a path that ends with ZORVAND_COUNT_READS_OF, whose total it writes, with
// a line end, to the file ZORVAND_COUNT_READS_TO when the process exits.
// A descriptor is known by the opens that name the file and forgotten when
// closed, so that one used again for another file is not counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>

#include "tests/shim_opens.h"

using shim::Next;

namespace {

constexpr int MAX_FD = 4096;
std::atomic<bool> watched[MAX_FD];
std::atomic<unsigned long long> bytesRead{0};

bool IsWatched(const char* path) {
  const char* ending = getenv("ZORVAND_COUNT_READS_OF");
  if (path == nullptr || ending == nullptr) return false;
  size_t pathLength = strlen(path);
  size_t endingLength = strlen(ending);
  return pathLength >= endingLength && strcmp(path + pathLength - endingLength, ending) == 0;
}

int Track(const char* path, int fd) {
  if (fd >= 0 && fd < MAX_FD) watched[fd] = IsWatched(path);
  return fd;
}

ssize_t Count(int fd, ssize_t got) {
  if (got > 0 && fd >= 0 && fd < MAX_FD && watched[fd])
    bytesRead += static_cast<unsigned long long>(got);
  return got;
}

// Written with the C library's stdio, which this library does not count.
struct WriteAtExit {
  ~WriteAtExit() {
    const char* to = getenv("ZORVAND_COUNT_READS_TO");
    if (to == nullptr) return;
    if (FILE* out = fopen(to, "w")) {
      fprintf(out, "%llu\n", bytesRead.load());
      fclose(out);
    }
  }
} writeAtExit;

}  // namespace

namespace shim {
bool RefuseOpen(int) { return false; }
int Opened(const char* path, int, int fd) { return Track(path, fd); }
}  // namespace shim

extern "C" {

int close(int fd) {
  if (fd >= 0 && fd < MAX_FD) watched[fd] = false;
  return Next<int (*)(int)>("close")(fd);
}

ssize_t read(int fd, void* buffer, size_t count) {
  return Count(fd, Next<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, count));
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  return Count(fd,
               Next<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, buffer, count, offset));
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  return Count(
      fd, Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64")(fd, buffer, count, offset));
}

}  // extern "C"
