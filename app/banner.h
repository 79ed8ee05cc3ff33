// The banner that opens every run.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace zorvand::app {

void WriteBanner(platform::Console& console, std::string_view programVersion);

}  // namespace zorvand::app
