// The console of a run whose standard output carries nothing of its steps:
// the export and the check, which write only their own result there, and a
// quiet run, which writes nothing there. Standard error is the host's: the
// failures and refusals, and the warnings that a run otherwise writes
// among its lines, each as one line that starts "ZORVAND: ".
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::platform {

class QuietConsole final : public Console {
 public:
  // Without warnings, for steps whose warnings would say nothing to the
  // reader (a check's own reading of the logs), they are not written.
  explicit QuietConsole(Console& host, bool warnings = true) : host_(host), warnings_(warnings) {}

  void Write(std::string_view) override {}
  void Flush() override {}
  void WriteErrorLine(std::string_view text) override { host_.WriteErrorLine(text); }
  // Nobody watches marks that are never shown: the scan counts instead.
  bool WantsProgressMarks() const override { return false; }
  void WriteWarning(std::string_view text) override {
    if (warnings_) host_.WriteErrorLine("ZORVAND: " + std::string(text));
  }

 private:
  Console& host_;
  bool warnings_;
};

}  // namespace zorvand::platform
