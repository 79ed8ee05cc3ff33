// A preload library that closes standard output as the program starts, as
// `zorvand >&-` does. Closing it before the program starts would not do
// under libfaketime, which keeps its shared clock open on the lowest free
// numbers and so would fill it again; loaded ahead of libfaketime, this
// library starts after it, once those numbers are taken.
#include <unistd.h>

namespace {

__attribute__((constructor)) void CloseStandardOutput() { close(STDOUT_FILENO); }

}  // namespace
