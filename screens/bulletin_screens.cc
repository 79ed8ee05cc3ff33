// The screen loop: for each list its ANSI and then its plain screen, each
// created under a temporary name, written whole and renamed into place.
#include "screens/bulletin_screens.h"

#include <optional>
#include <string>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/ranking_rows.h"
#include "screens/screen_footer.h"
#include "screens/screen_header.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {
namespace {

struct ScreenPair {
  ScreenList List;
  const core::PathText& AnsFile;
  const core::PathText& AscFile;
};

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
  if (pair.List == ScreenList::Doors) {
    WriteDoorRows(*file, variant, palette, state, today);
  } else {
    WriteUserRows(*file, variant, palette, state, today);
  }
  WriteScreenFooter(*file, palette, state);
  file->Commit();
  return true;
}

}  // namespace

bool WriteBulletinScreens(core::RunState& state, platform::Platform& os) {
  platform::LocalTime now = os.Now();
  store::Date today{static_cast<std::int16_t>(now.Day), static_cast<std::int16_t>(now.Month),
                    static_cast<std::int16_t>(now.Year)};
  const ScreenPair pairs[] = {
      {ScreenList::Doors, state.Screens.DoorScreenAnsFile, state.Screens.DoorScreenAscFile},
      {ScreenList::Users, state.Screens.UserScreenAnsFile, state.Screens.UserScreenAscFile},
  };
  for (const ScreenPair& pair : pairs) {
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
