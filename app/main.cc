// The zorvand command: runs the program on the host with its arguments.
#include <signal.h>

#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "app/usage.h"
#include "platform/posix_platform.h"

int main(int argc, char** argv) {
  // A reader that went away (`zorvand | head`) is a failed write to standard
  // output, reported as any other, not a signal that kills the run half way.
  signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  zorvand::platform::PosixPlatform os;
  int status = zorvand::app::RunZorvand(arguments, os);
  // A drive without its variable is the first thing a newcomer meets: after
  // the refusal or the report, say which variable would have found it.
  char drive = os.UnmappedDriveNamed();
  if (status != zorvand::app::EXIT_DONE && drive != '\0' &&
      zorvand::app::ShowsDriveHint(arguments)) {
    os.Out().WriteErrorLine(zorvand::app::DriveVariableHint(drive));
  }
  return status;
}
