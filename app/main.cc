// The zorvand command: runs the program on the host with its arguments.
#include <signal.h>

#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "platform/posix_platform.h"

int main(int argc, char** argv) {
  // A reader that went away (`zorvand | head`) is a failed write to standard
  // output, reported as any other, not a signal that kills the run half way.
  signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  zorvand::platform::PosixPlatform os;
  return zorvand::app::RunZorvand(arguments, os);
}
