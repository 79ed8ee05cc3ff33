// The names padded once, the clear and prompt settings and today's date.
#include "screens/screen_context.h"

namespace zorvand::screens {
namespace {

template <std::size_t Max>
core::ShortText<Max> PaddedToEvenLength(const core::ShortText<Max>& name) {
  core::ShortText<Max> padded = name;
  if (padded.Length() % 2 != 0) padded.Append(' ');
  return padded;
}

}  // namespace

ScreenContext MakeScreenContext(const core::RunState& state, const platform::LocalTime& now) {
  ScreenContext context;
  context.BbsSystemName = PaddedToEvenLength(state.Bbs.BbsSystemName);
  context.BbsSysopName = PaddedToEvenLength(state.Bbs.BbsSysopName);
  context.ClearScreen = state.Settings.ClearScreen == "YES";
  context.EnterPrompt = state.Settings.EnterPrompt != "NO";
  context.Today = core::DateOf(now);
  return context;
}

}  // namespace zorvand::screens
