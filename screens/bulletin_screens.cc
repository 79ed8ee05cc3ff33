// The screen loop: for each list its ANSI and then its plain screen, each
// created under a temporary name, written whole and renamed into place.
#include "screens/bulletin_screens.h"

#include <optional>
#include <span>
#include <string>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/period_rows.h"
#include "screens/ranking_rows.h"
#include "screens/screen_footer.h"
#include "screens/screen_header.h"
#include "screens/screen_palette.h"
#include "store/history_period.h"
#include "store/period_ranking.h"

namespace zorvand::screens {
namespace {

struct ScreenPair {
  ScreenList List;
  const core::PathText& AnsFile;
  const core::PathText& AscFile;
};

core::HistoryDate HistoryDay(const store::Date& today) {
  return core::HistoryDate{today.Year, today.Month, today.Day};
}

// The rows of the list between the header and the footer.
void WriteRows(platform::ReplacementFile& file, ScreenList list, ScreenVariant variant,
               ScreenPalette& palette, const core::RunState& state, const store::Date& today) {
  switch (list) {
    case ScreenList::Doors:
      return WriteDoorRows(file, variant, palette, state, today);
    case ScreenList::Users:
      return WriteUserRows(file, variant, palette, state, today);
    case ScreenList::WeekDoors:
      return WritePeriodDoorRows(
          file, variant, palette, state,
          store::DoorsByEntries(state.History,
                                store::PeriodEndingOn(HistoryDay(today), store::WEEK_DAYS)));
    case ScreenList::MonthDoors:
      return WritePeriodDoorRows(
          file, variant, palette, state,
          store::DoorsByEntries(state.History,
                                store::PeriodEndingOn(HistoryDay(today), store::MONTH_DAYS)));
    case ScreenList::CallerTime:
      return WritePeriodCallerRows(
          file, variant, palette, state,
          store::CallersByMinutes(state.History,
                                  store::PeriodEndingOn(HistoryDay(today), store::MONTH_DAYS)));
  }
}

// One screen of a list, from creation to its place on the disk. Returns
// false when the file cannot be created.
bool WriteScreen(const ScreenPair& pair, ScreenVariant variant, ScreenPalette& palette,
                 core::RunState& state, platform::Platform& os, const store::Date& today) {
  const core::PathText& path = variant == ScreenVariant::Ansi ? pair.AnsFile : pair.AscFile;
  std::string name(core::UpperCase(path.View()).View());
  platform::StatusLine(os.Out(), "Creating Zorvand Screen:(" + name + ")");
  if (state.Settings.ClearScreen != "YES") palette.ClearCode = "";

  std::optional<platform::ReplacementFile> file;
  try {
    file.emplace(os, name);
  } catch (const platform::IoError&) {
    platform::StatusLine(os.Out(), "Error Writing/Creating " + name);
    return false;
  }
  WriteScreenHeader(*file, pair.List, palette, state);
  WriteRows(*file, pair.List, variant, palette, state, today);
  WriteScreenFooter(*file, palette, state);
  file->Commit();
  return true;
}

}  // namespace

bool WriteBulletinScreens(core::RunState& state, platform::Platform& os) {
  platform::LocalTime now = os.Now();
  store::Date today{static_cast<std::int16_t>(now.Day), static_cast<std::int16_t>(now.Month),
                    static_cast<std::int16_t>(now.Year)};
  const core::ScreenPaths& paths = state.Screens;
  const ScreenPair pairs[] = {
      {ScreenList::Doors, paths.DoorScreenAnsFile, paths.DoorScreenAscFile},
      {ScreenList::Users, paths.UserScreenAnsFile, paths.UserScreenAscFile},
      {ScreenList::WeekDoors, paths.WeekScreenAnsFile, paths.WeekScreenAscFile},
      {ScreenList::MonthDoors, paths.MonthScreenAnsFile, paths.MonthScreenAscFile},
      {ScreenList::CallerTime, paths.TimeScreenAnsFile, paths.TimeScreenAscFile},
  };
  // The history lists come after the other two, and only with the history.
  std::span<const ScreenPair> written(pairs, state.Settings.HistoryOn ? 5 : 2);
  for (const ScreenPair& pair : written) {
    // Each list starts with the full palette, blink codes included.
    ScreenPalette palette = AnsiPalette();
    for (ScreenVariant variant : {ScreenVariant::Ansi, ScreenVariant::Plain}) {
      if (variant == ScreenVariant::Plain) palette = PlainPalette();
      if (!WriteScreen(pair, variant, palette, state, os, today)) return false;
    }
  }
  return true;
}

}  // namespace zorvand::screens
