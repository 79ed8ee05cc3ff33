/*
 * Creates a screen's replacement file in place inside the optional, and turns an IoError from its
 * constructor into a status line and an empty result.
 */
#include "screens/screen_file.h"

#include <utility>

#include "platform/io_error.h"

namespace zorvand::screens {

std::optional<platform::ReplacementFile> CreateScreenFile(platform::Platform& os,
                                                          const std::string& path) {
  try {
    return std::optional<platform::ReplacementFile>(std::in_place, os, path);
  } catch (const platform::IoError&) {
    platform::StatusLine(os.Out(), "Error Writing/Creating " + path);
    return std::nullopt;
  }
}

}  // namespace zorvand::screens
