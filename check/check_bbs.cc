/*
 * Runs the table of checks in order over one shared context and gathers what they find in one
 * report. What a check learns stays in the context for those after it, so the order of the table
 * matters. While they run, the platform's console is swapped for a quiet one, and it is put back
 * on every way out.
 */
#include "check/check_bbs.h"

#include <string_view>

#include "platform/quiet_console.h"

namespace zorvand::check {
namespace {

struct Check {
  std::string_view What;  // for a check that cannot go on
  void (*Run)(CheckContext&, CheckReport&);
};

// Each check may use what those before it learnt.
constexpr Check CHECKS[] = {
    {"the option file", CheckOptionFile},
    {"CONFIG.RA", CheckBbsConfig},
    {"the files", CheckFiles},
    {"the statistics", CheckStatistics},
    {"the history", CheckHistory},
    {"the logs", CheckLogs},
    {"the doors", CheckDoors},
    {"the look", CheckLook},
};

// The console of the steps the checks run, for as long as they run.
class SilentSteps {
 public:
  // The members are initialised in the order of their declaration, so the quiet console exists
  // before its address is routed.
  explicit SilentSteps(platform::Platform& os)
      : os_(os),
        silent_(os.HostConsole(), /*warnings=*/false),
        before_(os.RouteConsole(&silent_)) {}
  ~SilentSteps() { os_.RouteConsole(before_); }
  SilentSteps(const SilentSteps&) = delete;
  SilentSteps& operator=(const SilentSteps&) = delete;

 private:
  platform::Platform& os_;
  platform::QuietConsole silent_;
  platform::Console* before_;
};

}  // namespace

CheckContext::CheckContext(platform::Platform& os, std::span<const std::string_view> companions)
    : Os(os), Companions(companions), State(std::make_unique<core::RunState>()), Clock(os.Now()) {
  State->ProgramVersion = core::PROGRAM_VERSION;
  core::ResetRunState(*State);
}

CheckReport CheckBbs(platform::Platform& os, std::span<const std::string_view> companions) {
  // Declared first, so that it is destroyed last and the context goes while the console is still
  // quiet.
  SilentSteps silent(os);
  CheckContext context(os, companions);
  CheckReport report;
  for (const Check& check : CHECKS) {
    try {
      // The try is inside the loop, so an I/O error ends this check alone. Findings it made
      // earlier stay in the report, and other exceptions leave the function.
      check.Run(context, report);
    } catch (const platform::IoError& error) {
      report.Find("cannot check " + std::string(check.What) + ": " + error.what() +
                  ": mend the file it names, and check again");
    }
  }
  return report;
}

}  // namespace zorvand::check
