// The names padded once, the stamp, the clear and prompt settings.
#include "screens/screen_context.h"

#include "core/date_texts.h"

namespace zorvand::screens {
namespace {

template <std::size_t Max>
core::ShortText<Max> PaddedToEvenLength(const core::ShortText<Max>& name) {
  core::ShortText<Max> padded = name;
  if (padded.Length() % 2 != 0) padded.Append(' ');
  return padded;
}

// "YY/MM/DD" and "HH:MM" of the update.
std::string StampOf(const report::Report& report) {
  std::string date(core::TodayDateText(report.Updated).View());
  std::string time(core::NowTimeText(report.Updated).View());
  return "ZorVand! V" + report.Version + ": Last Updated " + date.substr(0, 2) + "/" +
         date.substr(2, 2) + "/" + date.substr(4, 2) + " at " + time.substr(0, 2) + ":" +
         time.substr(2, 2);
}

}  // namespace

ScreenContext MakeScreenContext(const report::Report& report, bool clearScreen, bool enterPrompt) {
  ScreenContext context;
  context.BbsSystemName = PaddedToEvenLength(core::ShortText<30>(report.SystemName));
  context.BbsSysopName = PaddedToEvenLength(core::ShortText<35>(report.SysopName));
  context.Stamp = StampOf(report);
  context.ClearScreen = clearScreen;
  context.EnterPrompt = enterPrompt;
  return context;
}

ScreenContext RunScreenContext(const core::RunSettings& settings, const report::Report& report) {
  return MakeScreenContext(report, settings.ClearScreen == "YES", settings.EnterPrompt != "NO");
}

}  // namespace zorvand::screens
