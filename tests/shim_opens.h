// What the preload libraries of the tests share: the C library's own form
// of a call (Next), and every form of open a program or its C library may
// call (open, open64, openat, and the checked forms that _FORTIFY_SOURCE
// builds call for an open of two arguments), each passed on to the C
// library's own. A library that includes this defines, in namespace shim,
// RefuseOpen (true fails the open, errno set, before it is made) and Opened
// (sees the descriptor an open gave, and returns it).
#ifndef ZORVAND_TESTS_SHIM_OPENS_H_
#define ZORVAND_TESTS_SHIM_OPENS_H_

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>

namespace shim {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool RefuseOpen(int flags);
int Opened(const char* path, int flags, int fd);

// The mode of an open of three arguments, taken whatever the flags.
#define ZORVAND_SHIM_MODE(flags, mode)                  \
  va_list args;                                         \
  va_start(args, flags);                                \
  mode_t mode = static_cast<mode_t>(va_arg(args, int)); \
  va_end(args)

}  // namespace shim

extern "C" {

int open(const char* path, int flags, ...) {
  ZORVAND_SHIM_MODE(flags, mode);
  if (shim::RefuseOpen(flags)) return -1;
  return shim::Opened(path, flags,
                      shim::Next<int (*)(const char*, int, ...)>("open")(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  ZORVAND_SHIM_MODE(flags, mode);
  if (shim::RefuseOpen(flags)) return -1;
  return shim::Opened(path, flags,
                      shim::Next<int (*)(const char*, int, ...)>("open64")(path, flags, mode));
}

int openat(int dir, const char* path, int flags, ...) {
  ZORVAND_SHIM_MODE(flags, mode);
  if (shim::RefuseOpen(flags)) return -1;
  return shim::Opened(
      path, flags,
      shim::Next<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode));
}

int __open_2(const char* path, int flags) {
  if (shim::RefuseOpen(flags)) return -1;
  return shim::Opened(path, flags, shim::Next<int (*)(const char*, int)>("__open_2")(path, flags));
}

int __open64_2(const char* path, int flags) {
  if (shim::RefuseOpen(flags)) return -1;
  return shim::Opened(path, flags,
                      shim::Next<int (*)(const char*, int)>("__open64_2")(path, flags));
}

}  // extern "C"

#endif  // ZORVAND_TESTS_SHIM_OPENS_H_
