// The bulletins in the sysop's look: the TEMPLATE lines of the option file
// read before any file is written, each template standing in for the
// classic layout of its bulletin, on the bulletin's two files and on the
// web page alike. A bulletin without a template keeps its classic screens,
// byte for byte.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"
#include "report/report.h"
#include "screens/bulletin_screens.h"
#include "screens/bulletins.h"
#include "templates/template.h"

namespace zorvand::templates {

class TemplatedScreens : public screens::ScreenComposer {
 public:
  // The template's screen for a bulletin that has one, the classic one
  // otherwise.
  std::string Compose(const screens::Bulletin& bulletin, screens::ScreenVariant variant,
                      const screens::ScreenContext& context, const report::Report& report,
                      const report::RankedList& list) const override;

  void Use(const screens::Bulletin& bulletin, Template look);
  bool Has(const screens::Bulletin& bulletin) const;

 private:
  std::map<std::string_view, Template> looks_;  // by the bulletin's FileName
};

// Reads the template of each TEMPLATE line whose bulletin the run writes
// (a bulletin of the history only with HISTORY YES; a line naming no
// bulletin is passed over, as a line of the option file that fits no
// keyword is) into screens. Refuses when one cannot be used, and reads no
// further: "Error in template C:\ZORVAND\DOORS.ANS line 12: unknown code
// @NAMES@", "Error in template C:\ZORVAND\DOORS.ANS: it cannot be read:
// I/O error 2 (file not found)" on the
// console. Writes nothing.
core::Outcome LoadTemplates(const core::RunSettings& settings, platform::Platform& os,
                            TemplatedScreens& screens);

// What --check says of the TEMPLATE lines, one text for each line that is
// not used as written, with what to change: a template that cannot be used
// (the console's words of LoadTemplates' refusal), a template of a bulletin
// of the history without HISTORY YES, a name that is no bulletin's. Reads
// every template named and writes nothing; empty when all are used.
std::vector<std::string> CheckTemplates(const core::RunSettings& settings, platform::Platform& os);

}  // namespace zorvand::templates
