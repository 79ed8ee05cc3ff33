// The screen loop: for each bulletin its ANSI and then its plain screen,
// each composed whole, then created under a temporary name, written and
// renamed into place.
#include "screens/bulletin_screens.h"

#include <optional>

#include "core/text_utils.h"
#include "platform/replacement_file.h"
#include "screens/bulletin_rows.h"
#include "screens/screen_file.h"
#include "screens/screen_footer.h"
#include "screens/screen_header.h"

namespace zorvand::screens {
namespace {

// One screen of a bulletin, from creation to its place on the disk.
// Refuses when the file cannot be created.
core::Outcome WriteScreen(const Bulletin& bulletin, ScreenVariant variant,
                          const core::RunState& state, const ScreenContext& context,
                          const report::RankedList& list, platform::Platform& os) {
  core::PathText path = ScreenPath(state.Bbs.TextFilesPath, bulletin, variant);
  std::string name(core::UpperCase(path.View()).View());
  platform::StatusLine(os.Out(), "Creating Zorvand Screen:(" + name + ")");
  const ScreenPalette palette = PaletteOf(variant, context.ClearScreen);

  std::optional<platform::ReplacementFile> file;
  if (core::Outcome created = CreateScreenFile(os, name, "the bulletin", file); !created) {
    return created;
  }
  file->Write(ComposeScreen(bulletin, palette, context, list));
  file->Commit();
  return {};
}

}  // namespace

std::string ComposeScreen(const Bulletin& bulletin, const ScreenPalette& palette,
                          const ScreenContext& context, const report::RankedList& list) {
  std::string screen;
  WriteScreenHeader(screen, bulletin, palette, context);
  WriteRows(screen, palette, *bulletin.Rows, list);
  WriteScreenFooter(screen, palette, context);
  return screen;
}

core::Outcome WriteBulletinScreens(const core::RunState& state, const report::Report& report,
                                   platform::Platform& os) {
  const ScreenContext context = RunScreenContext(state.Settings, report);
  for (const Bulletin& bulletin : Bulletins()) {
    const report::RankedList* list = report.List(bulletin.List);
    if (!list) continue;
    for (ScreenVariant variant : {ScreenVariant::Ansi, ScreenVariant::Plain}) {
      core::Outcome written = WriteScreen(bulletin, variant, state, context, *list, os);
      if (!written) return written;
    }
  }
  return {};
}

std::vector<AnsiScreen> ComposeAnsiScreens(const report::Report& report) {
  const ScreenContext context = MakeScreenContext(report, false, false);
  const ScreenPalette palette = PaletteOf(ScreenVariant::Ansi, context.ClearScreen);
  std::vector<AnsiScreen> screens;
  for (const Bulletin& bulletin : Bulletins()) {
    const report::RankedList* list = report.List(bulletin.List);
    if (!list) continue;
    screens.push_back({&bulletin, ComposeScreen(bulletin, palette, context, *list)});
  }
  return screens;
}

}  // namespace zorvand::screens
