// The check of the sysop's look: the templates of the TEMPLATE lines and the
// web page's header and footer, read as a run reads them before it writes a
// file.
#include "check/check_bbs.h"
#include "templates/templated_screens.h"
#include "web/page_frame.h"

namespace zorvand::check {

void CheckLook(CheckContext& context, CheckReport& report) {
  const core::RunSettings& settings = context.State->Settings;
  for (const std::string& finding : templates::CheckTemplates(settings, context.Os)) {
    report.Find(Shown(finding));
  }
  web::PageFrame frame;
  if (core::Outcome read = web::ReadPageFrame(settings, context.Os, frame); !read) {
    report.Find(Shown(read.Refused().Words) +
                ": every run refuses with it; correct the path or the file");
  }
}

}  // namespace zorvand::check
