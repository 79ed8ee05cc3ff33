/*
 * Words why a step refused, putting a file's host path beside the path asked for.
 */
#include "core/refusal.h"

namespace zorvand::core {

std::string CannotWhy(std::string_view doing, std::string_view path,
                      const platform::IoError& error) {
  std::string why = "cannot " + std::string(doing) + " ";
  if (error.Path() != path) return why + std::string(path) + ": " + error.Described();
  why += error.Place();
  // Without a reason the text ends at the place, with no dangling colon.
  if (!error.Reason().empty()) why += ": " + error.Reason();
  return why;
}

std::string PlaceOn(platform::Platform& os, std::string_view path) {
  return platform::PlaceOf(path, os.HostPathOf(path));
}

}  // namespace zorvand::core
