// The screen loop: for each list its ANSI and then its plain screen, each
// created under a temporary name, written whole and renamed into place.
#include "screens/bulletin_screens.h"

#include <optional>
#include <string>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/period_rows.h"
#include "screens/ranking_rows.h"
#include "screens/screen_footer.h"
#include "screens/screen_palette.h"
#include "store/history_period.h"
#include "store/period_ranking.h"

namespace zorvand::screens {
namespace {

// The period of the history lists that ends with the day of the run.
store::HistoryPeriod LastDays(const ScreenContext& context, int days) {
  const store::Date& today = context.Today;
  return store::PeriodEndingOn(core::HistoryDate{today.Year, today.Month, today.Day}, days);
}

void WriteRows(platform::ReplacementFile& file, ScreenList list, const ScreenPalette& palette,
               const ScreenContext& context, const core::RunState& state) {
  switch (list) {
    case ScreenList::Doors:
      return WriteDoorRows(file, palette, state, context.Today);
    case ScreenList::Users:
      return WriteUserRows(file, palette, state, context.Today);
    case ScreenList::WeekDoors:
      return WritePeriodDoorRows(
          file, palette, state,
          store::DoorsByEntries(state.History, LastDays(context, store::WEEK_DAYS)));
    case ScreenList::MonthDoors:
      return WritePeriodDoorRows(
          file, palette, state,
          store::DoorsByEntries(state.History, LastDays(context, store::MONTH_DAYS)));
    case ScreenList::CallerTime:
      return WritePeriodCallerRows(
          file, palette, state,
          store::CallersByMinutes(state.History, LastDays(context, store::MONTH_DAYS)));
  }
}

// One screen of a list, from creation to its place on the disk. Returns
// false when the file cannot be created.
bool WriteScreen(ScreenList list, ScreenVariant variant, const core::PathText& path,
                 const ScreenContext& context, const core::RunState& state,
                 platform::Platform& os) {
  std::string name(core::UpperCase(path.View()).View());
  platform::StatusLine(os.Out(), "Creating Zorvand Screen:(" + name + ")");
  const ScreenPalette palette = PaletteOf(variant, context.ClearScreen);

  std::optional<platform::ReplacementFile> file;
  try {
    file.emplace(os, name);
  } catch (const platform::IoError&) {
    platform::StatusLine(os.Out(), "Error Writing/Creating " + name);
    return false;
  }
  WriteScreenHeader(*file, list, palette, context, state);
  WriteRows(*file, list, palette, context, state);
  WriteScreenFooter(*file, palette, state);
  file->Commit();
  return true;
}

}  // namespace

bool WriteScreenPair(ScreenList list, const core::PathText& ansFile, const core::PathText& ascFile,
                     const ScreenContext& context, const core::RunState& state,
                     platform::Platform& os) {
  return WriteScreen(list, ScreenVariant::Ansi, ansFile, context, state, os) &&
         WriteScreen(list, ScreenVariant::Plain, ascFile, context, state, os);
}

bool WriteBulletinScreens(const core::RunState& state, platform::Platform& os) {
  const ScreenContext context = MakeScreenContext(state, os.Now());
  const core::ScreenPaths& paths = state.Screens;
  bool written = WriteScreenPair(ScreenList::Doors, paths.DoorScreenAnsFile,
                                 paths.DoorScreenAscFile, context, state, os) &&
                 WriteScreenPair(ScreenList::Users, paths.UserScreenAnsFile,
                                 paths.UserScreenAscFile, context, state, os);
  if (!written || !state.Settings.HistoryOn) return written;
  return WriteScreenPair(ScreenList::WeekDoors, paths.WeekScreenAnsFile, paths.WeekScreenAscFile,
                         context, state, os) &&
         WriteScreenPair(ScreenList::MonthDoors, paths.MonthScreenAnsFile, paths.MonthScreenAscFile,
                         context, state, os) &&
         WriteScreenPair(ScreenList::CallerTime, paths.TimeScreenAnsFile, paths.TimeScreenAscFile,
                         context, state, os);
}

}  // namespace zorvand::screens
