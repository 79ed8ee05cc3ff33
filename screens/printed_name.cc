// Control characters of names turned into spaces for display.
#include "screens/printed_name.h"

#include "core/text_utils.h"

namespace zorvand::screens {

core::Text PrintedName(std::string_view name) { return core::ControlBytesAsSpaces(name); }

}  // namespace zorvand::screens
