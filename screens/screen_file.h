// The file of a screen that the BBS or a web server shows, created under its
// temporary name. A file that cannot be created ends the run the same way
// for every screen and for the web page: the error line, then status 1.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::screens {

// The replacement of path, or none, having written the StatusLine "Error
// Writing/Creating PATH", when it cannot be created.
std::optional<platform::ReplacementFile> CreateScreenFile(platform::Platform& os,
                                                          const std::string& path);

}  // namespace zorvand::screens
