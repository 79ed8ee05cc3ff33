// The screen loop: for each list its ANSI and then its plain screen, each
// composed whole, then created under a temporary name, written and renamed
// into place.
#include "screens/bulletin_screens.h"

#include <optional>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/period_rows.h"
#include "screens/ranking_rows.h"
#include "screens/screen_file.h"
#include "screens/screen_footer.h"
#include "store/history_period.h"
#include "store/period_ranking.h"

namespace zorvand::screens {
namespace {

struct ListFiles {
  ScreenList List;
  const core::PathText* AnsFile;
  const core::PathText* AscFile;
};

// Every list of the run with its two files, in the order they are written.
std::vector<ListFiles> BulletinLists(const core::RunState& state) {
  const core::ScreenPaths& paths = state.Screens;
  std::vector<ListFiles> lists = {
      {ScreenList::Doors, &paths.DoorScreenAnsFile, &paths.DoorScreenAscFile},
      {ScreenList::Users, &paths.UserScreenAnsFile, &paths.UserScreenAscFile},
  };
  if (!state.Settings.HistoryOn) return lists;
  lists.push_back({ScreenList::WeekDoors, &paths.WeekScreenAnsFile, &paths.WeekScreenAscFile});
  lists.push_back({ScreenList::MonthDoors, &paths.MonthScreenAnsFile, &paths.MonthScreenAscFile});
  lists.push_back({ScreenList::CallerTime, &paths.TimeScreenAnsFile, &paths.TimeScreenAscFile});
  return lists;
}

// The period of the history lists that ends with the day of the run.
store::HistoryPeriod LastDays(const ScreenContext& context, int days) {
  const store::Date& today = context.Today;
  return store::PeriodEndingOn(core::HistoryDate{today.Year, today.Month, today.Day}, days);
}

void WriteRows(std::string& screen, ScreenList list, const ScreenPalette& palette,
               const ScreenContext& context, const core::RunState& state) {
  switch (list) {
    case ScreenList::Doors:
      return WriteDoorRows(screen, palette, state, context.Today);
    case ScreenList::Users:
      return WriteUserRows(screen, palette, state, context.Today);
    case ScreenList::WeekDoors:
      return WritePeriodDoorRows(
          screen, palette, state,
          store::DoorsByEntries(state.History, LastDays(context, store::WEEK_DAYS)));
    case ScreenList::MonthDoors:
      return WritePeriodDoorRows(
          screen, palette, state,
          store::DoorsByEntries(state.History, LastDays(context, store::MONTH_DAYS)));
    case ScreenList::CallerTime:
      return WritePeriodCallerRows(
          screen, palette, state,
          store::CallersByMinutes(state.History, LastDays(context, store::MONTH_DAYS)));
  }
}

// One screen of a list, from creation to its place on the disk. Refuses
// when the file cannot be created.
core::Outcome WriteScreen(ScreenList list, ScreenVariant variant, const core::PathText& path,
                          const ScreenContext& context, const core::RunState& state,
                          platform::Platform& os) {
  std::string name(core::UpperCase(path.View()).View());
  platform::StatusLine(os.Out(), "Creating Zorvand Screen:(" + name + ")");
  const ScreenPalette palette = PaletteOf(variant, context.ClearScreen);

  std::optional<platform::ReplacementFile> file;
  if (core::Outcome created = CreateScreenFile(os, name, "the bulletin", file); !created) {
    return created;
  }
  file->Write(ComposeScreen(list, palette, context, state));
  file->Commit();
  return {};
}

}  // namespace

std::string ComposeScreen(ScreenList list, const ScreenPalette& palette,
                          const ScreenContext& context, const core::RunState& state) {
  std::string screen;
  WriteScreenHeader(screen, list, palette, context, state);
  WriteRows(screen, list, palette, context, state);
  WriteScreenFooter(screen, palette, context, state);
  return screen;
}

core::Outcome WriteScreenPair(ScreenList list, const core::PathText& ansFile,
                              const core::PathText& ascFile, const ScreenContext& context,
                              const core::RunState& state, platform::Platform& os) {
  if (core::Outcome ansi = WriteScreen(list, ScreenVariant::Ansi, ansFile, context, state, os);
      !ansi) {
    return ansi;
  }
  return WriteScreen(list, ScreenVariant::Plain, ascFile, context, state, os);
}

core::Outcome WriteBulletinScreens(const core::RunState& state, platform::Platform& os) {
  const ScreenContext context = MakeScreenContext(state, core::RunClockOf(state, os));
  for (const ListFiles& list : BulletinLists(state)) {
    core::Outcome pair =
        WriteScreenPair(list.List, *list.AnsFile, *list.AscFile, context, state, os);
    if (!pair) return pair;
  }
  return {};
}

std::vector<AnsiScreen> ComposeAnsiScreens(const core::RunState& state,
                                           const platform::LocalTime& now) {
  ScreenContext context = MakeScreenContext(state, now);
  context.ClearScreen = false;
  context.EnterPrompt = false;
  const ScreenPalette palette = PaletteOf(ScreenVariant::Ansi, context.ClearScreen);
  std::vector<AnsiScreen> screens;
  for (const ListFiles& list : BulletinLists(state)) {
    screens.push_back({list.List, ComposeScreen(list.List, palette, context, state)});
  }
  return screens;
}

}  // namespace zorvand::screens
