// A file that the sysop gives the run for its look (a bulletin's template,
// the web page's header or footer), read whole before any file is written.
// Such a file is the sysop's own, but it is read as any input from outside
// is: at most a size that keeps the run's memory bounded, and whatever
// keeps it from being read is a refusal with its words, not an I/O error
// that ends the run with its number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io_error.h"
#include "platform/platform.h"

namespace zorvand::core {

struct SysopFile {
  std::string Bytes;
  // Empty when the file was read whole; else why it could not be, as the
  // console's refusal says it after the path: "it cannot be read: I/O error
  // 2 (file not found)", "it is larger than 65536 bytes".
  std::optional<std::string> Problem;
  // The failed operation, with its host path and the host's reason, for the
  // line on standard error; none for a file too large.
  std::optional<platform::IoError> Error;
};

// Reads path whole when it holds at most maxBytes bytes.
SysopFile ReadSysopFile(platform::Platform& os, std::string_view path, std::size_t maxBytes);

}  // namespace zorvand::core
