// The zorvand command: runs the program on the host with its arguments.
#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "platform/posix_platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  zorvand::platform::PosixPlatform os;
  return zorvand::app::RunZorvand(arguments, os);
}
