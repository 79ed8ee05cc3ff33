// Names as the history takes them.
#include "core/history_table.h"

#include "core/text_utils.h"

namespace zorvand::core {

ShortText<HISTORY_NAME_MAX> HistoryName(std::string_view name) {
  return ControlBytesAsSpaces(name.substr(0, HISTORY_NAME_MAX)).View();
}

}  // namespace zorvand::core
