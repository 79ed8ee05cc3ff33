/*
 * Writes the fixed banner text to the console, with the caller's version string set between two
 * literals so that it ends up inside the first line.
 */
#include "app/banner.h"

namespace zorvand::app {

void WriteBanner(platform::Console& console, std::string_view programVersion) {
  console.Write("ZORVAND! * Most Popular Door List Creater. Version ");
  console.Write(programVersion);
  console.Write(" for Remote Access BBSs.\n");
  console.Write("           Ranks the doors of the BBS and their callers from the system log.\n");
  console.Write("           Free software from the ZORVAND developers.\n");
  console.Write("\n");
}

}  // namespace zorvand::app
