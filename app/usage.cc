/*
 * Supplies the program's fixed words about itself and the hint for a drive that has no host
 * folder. The two writers send their text straight to the console handed in and do not flush it.
 * The hint is only built and returned, without a line end, so its caller decides where it goes.
 * Nothing here keeps state, so the calls may come in any order.
 */
#include "app/usage.h"

namespace zorvand::app {

// The whole text is one literal joined from adjacent strings, so it goes out in a single Write. It
// is plain prose that nothing checks against the options or exit statuses it describes: a change
// to those needs a change here too.
void WriteUsage(platform::Console& console) {
  console.Write(
      "Usage: zorvand                  read the logs, count, write the bulletins\n"
      "       zorvand /I               initialise: create both statistics files afresh\n"
      "       zorvand LOG1 [LOG2 ...]  a normal run over the logs named\n"
      "       zorvand -q [LOG1 ...]    a normal run, quiet: nothing on standard output,\n"
      "                                failures and warnings on standard error (also\n"
      "                                --quiet, /Q): the line for cron\n"
      "       zorvand /J               the statistics as JSON on standard output (also --json)\n"
      "       zorvand --check          what a run would read, write and count, and what to\n"
      "                                change (also /C); exits 1 when it finds something\n"
      "       zorvand --help           this text (also -h, -? and /?)\n"
      "       zorvand --version        the version (also -V)\n"
      "\n"
      "Files: ZORVAND.CFG (the options), ZORVAND.DAT and ZORVIST.DAT (the statistics)\n"
      "in the current directory; CONFIG.RA in SYSTEMPATH; the logs named by LOGFILE\n"
      "and NODELOG; the bulletins ZORVAND.ANS, ZORVAND.ASC, ZORVIST.ANS and\n"
      "ZORVIST.ASC in the BBS's text-file directory.\n"
      "\n"
      "Drives: ZORVAND_DRIVE_C=/host/folder makes that folder drive C:, one variable\n"
      "per drive, as the DOSBox \"mount\" or dosemu \"lredir\" line does.\n"
      "ZORVAND_PROGRESS=marks or count chooses the progress line (by default marks\n"
      "on a terminal, the count of lines anywhere else).\n"
      "\n"
      "Exit status: 0 done; 1 refused, the console and standard error say why, or\n"
      "--check found something to change; 2, 3, 5, 100, 101, 106 a file or console\n"
      "operation failed, reported on standard error; 8 the host ran out of memory; 64\n"
      "a usage error.\n"
      "\n"
      "See zorvand(1) for the option file, the messages and what to do about them.\n");
}

void WriteVersion(platform::Console& console, std::string_view programVersion) {
  console.Write("zorvand ");
  console.Write(programVersion);
  console.Write("\n");
}

// Expects an upper-case letter, since the lower-case form comes from arithmetic: for 'C', 67 - 65
// + 97 = 99, which is 'c'.
std::string DriveVariableHint(char drive) {
  // A string rather than a char, because adding a char to a literal would move a pointer instead
  // of joining text.
  std::string letter(1, drive);
  return "ZORVAND: drive " + letter + ": has no host folder: set ZORVAND_DRIVE_" + letter +
         " to the host folder that stands for " + letter + ":\\ (as DOSBox's \"mount " +
         static_cast<char>(drive - 'A' + 'a') + " FOLDER\" makes it)";
}

}  // namespace zorvand::app
