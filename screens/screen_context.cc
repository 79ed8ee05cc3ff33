// The names padded once, the stamp, the clear and prompt settings.
#include "screens/screen_context.h"

#include "core/calendar.h"
#include "core/date_texts.h"

namespace zorvand::screens {
namespace {

// Appends one space to a name of odd length: "Night Owl" goes from 9 to 10 characters. A full text
// cannot grow, so a 35-character sysop name stays odd.
template <std::size_t Max>
core::ShortText<Max> PaddedToEvenLength(const core::ShortText<Max>& name) {
  core::ShortText<Max> padded = name;
  if (padded.Length() % 2 != 0) padded.Append(' ');
  return padded;
}

// The date of the update in its form, and its "HH:MM". The longest form,
// YYYY-MM-DD, makes a stamp of 48 characters, which still fills the frame.
std::string StampOf(const report::Report& report, core::DateFormat dateForm) {
  std::string time(core::NowTimeText(report.Updated).View());
  return "ZorVand! V" + report.Version + ": Last Updated " +
         core::DateInFormat(core::DateOf(report.Updated), dateForm) + " at " + time.substr(0, 2) +
         ":" + time.substr(2, 2);
}

}  // namespace

ScreenContext MakeScreenContext(const report::Report& report, bool clearScreen, bool enterPrompt,
                                core::DateFormat dateForm) {
  ScreenContext context;
  context.BbsSystemName = PaddedToEvenLength(core::ShortText<30>(report.SystemName));
  context.BbsSysopName = PaddedToEvenLength(core::ShortText<35>(report.SysopName));
  context.Stamp = StampOf(report, dateForm);
  context.ClearScreen = clearScreen;
  context.EnterPrompt = enterPrompt;
  context.DateForm = dateForm;
  return context;
}

ScreenContext RunScreenContext(const core::RunSettings& settings, const report::Report& report) {
  ScreenContext context = MakeScreenContext(report, settings.ClearScreen == "YES",
                                            settings.EnterPrompt != "NO", settings.DateForm);
  context.CallersColumn = settings.CallersColumn;
  return context;
}

ScreenContext WebScreenContext(const core::RunSettings& settings, const report::Report& report) {
  ScreenContext context = RunScreenContext(settings, report);
  context.ClearScreen = false;
  context.EnterPrompt = false;
  return context;
}

}  // namespace zorvand::screens
