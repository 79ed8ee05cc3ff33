/*
 * Builds the replacement file in the caller's optional and turns a platform::IoError from its
 * constructor into a refusal.
 */
#include "screens/screen_file.h"

#include "platform/io_error.h"

namespace zorvand::screens {

core::Outcome CreateScreenFile(platform::Platform& os, const std::string& path,
                               std::string_view what,
                               std::optional<platform::ReplacementFile>& file) {
  try {
    // If the constructor throws, the optional is left empty.
    file.emplace(os, path);
    return {};
  } catch (const platform::IoError& error) {
    return core::Refusal{"Error Writing/Creating " + path,
                         core::CannotWhy("write " + std::string(what), path, error)};
  }
}

}  // namespace zorvand::screens
