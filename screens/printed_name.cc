// Control characters of names turned into spaces for display.
#include "screens/printed_name.h"

namespace zorvand::screens {

core::Text PrintedName(std::string_view name) {
  core::Text source(name);
  std::string_view stored = source.View();
  char printed[core::Text::MAX_LENGTH];
  for (std::size_t i = 0; i < stored.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(stored[i]);
    printed[i] = byte < 0x20 || byte == 0x7F ? ' ' : stored[i];
  }
  return core::Text(std::string_view(printed, stored.size()));
}

}  // namespace zorvand::screens
