// The screen loop: for each list its ANSI and then its plain screen, each
// composed whole, then created under a temporary name, written and renamed
// into place.
#include "screens/bulletin_screens.h"

#include <optional>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/ranking_rows.h"
#include "screens/screen_footer.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {
namespace {

struct ScreenPair {
  ScreenList List;
  const core::PathText& AnsFile;
  const core::PathText& AscFile;
};

// Every list of the run with its two files, in the order they are written.
std::vector<ScreenPair> ScreenPairs(const core::RunState& state) {
  return {
      {ScreenList::Doors, state.Screens.DoorScreenAnsFile, state.Screens.DoorScreenAscFile},
      {ScreenList::Users, state.Screens.UserScreenAnsFile, state.Screens.UserScreenAscFile},
  };
}

std::string ComposeScreen(ScreenList list, ScreenVariant variant, ScreenPalette& palette,
                          core::RunState& state, const store::Date& today, bool enterPrompt) {
  std::string screen;
  WriteScreenHeader(screen, list, palette, state);
  if (list == ScreenList::Doors) {
    WriteDoorRows(screen, variant, palette, state, today);
  } else {
    WriteUserRows(screen, variant, palette, state, today);
  }
  WriteScreenFooter(screen, palette, state, enterPrompt);
  return screen;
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
  file->Write(ComposeScreen(pair.List, variant, palette, state, today,
                            WantsEnterPrompt(state.Settings)));
  file->Commit();
  return true;
}

}  // namespace

store::Date ScreenDay(const platform::LocalTime& now) {
  return store::Date{static_cast<std::int16_t>(now.Day), static_cast<std::int16_t>(now.Month),
                     static_cast<std::int16_t>(now.Year)};
}

bool WriteBulletinScreens(core::RunState& state, platform::Platform& os) {
  store::Date today = ScreenDay(os.Now());
  for (const ScreenPair& pair : ScreenPairs(state)) {
    // Each list starts with the full palette, blink codes included.
    ScreenPalette palette = AnsiPalette();
    for (ScreenVariant variant : {ScreenVariant::Ansi, ScreenVariant::Plain}) {
      if (variant == ScreenVariant::Plain) palette = PlainPalette();
      if (!WriteScreen(pair, variant, palette, state, os, today)) return false;
    }
  }
  return true;
}

std::vector<AnsiScreen> ComposeAnsiScreens(core::RunState& state, const store::Date& today) {
  std::vector<AnsiScreen> screens;
  for (const ScreenPair& pair : ScreenPairs(state)) {
    ScreenPalette palette = AnsiPalette();
    if (state.Settings.ClearScreen != "YES") palette.ClearCode = "";
    screens.push_back({pair.List, ComposeScreen(pair.List, ScreenVariant::Ansi, palette, state,
                                                today, /*enterPrompt=*/false)});
  }
  return screens;
}

}  // namespace zorvand::screens
