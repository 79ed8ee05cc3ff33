// Control characters of names turned into spaces for display.
#include "report/printed_name.h"

#include "core/text_utils.h"

namespace zorvand::report {

core::Text PrintedName(std::string_view name) { return core::ControlBytesAsSpaces(name); }

}  // namespace zorvand::report
