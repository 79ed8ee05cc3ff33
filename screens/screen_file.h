// The file of a screen that the BBS or a web server shows, created under its
// temporary name. A file that cannot be created ends the run the same way
// for every screen and for the web page: the error line, then status 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/refusal.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"

namespace zorvand::screens {

// Makes file the replacement of path, or refuses with "Error
// Writing/Creating PATH" when it cannot be created; what names the file
// for a person ("the bulletin").
core::Outcome CreateScreenFile(platform::Platform& os, const std::string& path,
                               std::string_view what,
                               std::optional<platform::ReplacementFile>& file);

}  // namespace zorvand::screens
