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
// The screens of a run, as their files get them.
struct RunScreens {
  // The references are only borrowed: the state, the report and the composer must outlive this
  // struct. The context is held by value, as it is worked out when the struct is made.
  const core::RunState& State;
  const report::Report& Report;
  const ScreenContext Context;
  const ScreenComposer& Composer;
};

// Refuses when the file cannot be created.
core::Outcome WriteScreen(const Bulletin& bulletin, ScreenVariant variant, const RunScreens& run,
                          const report::RankedList& list, platform::Platform& os) {
  core::PathText path = ScreenPath(run.State.Bbs.TextFilesPath, bulletin, variant);
  // The same upper-case name goes to the status line and to the file, so the console shows the
  // name that is created.
  std::string name(core::UpperCase(path.View()).View());
  platform::StatusLine(os.Out(), "Creating Zorvand Screen:(" + name + ")");

  // Empty until CreateScreenFile has made the file, so it may be used only after the outcome has
  // been checked.
  std::optional<platform::ReplacementFile> file;
  if (core::Outcome created = CreateScreenFile(os, name, "the bulletin", file); !created) {
    return created;
  }
  file->Write(run.Composer.Compose(bulletin, variant, run.Context, run.Report, list));
  // The commit must come last, since it puts the file in place under its final name.
  file->Commit();
  return {};
}

}  // namespace

// The report is left unnamed because this composer does not need it: the list and the context hold
// all that it writes.
std::string ScreenComposer::Compose(const Bulletin& bulletin, ScreenVariant variant,
                                    const ScreenContext& context, const report::Report&,
                                    const report::RankedList& list) const {
  return ComposeScreen(bulletin, PaletteOf(variant, context.ClearScreen), context, list);
}

std::string ComposeScreen(const Bulletin& bulletin, const ScreenPalette& palette,
                          const ScreenContext& context, const report::RankedList& list) {
  // The three parts append to one string, so the order of the calls is the order on the screen.
  std::string screen;
  WriteScreenHeader(screen, bulletin, palette, context);
  WriteRows(screen, palette, LayoutOf(bulletin, context.CallersColumn), list);
  WriteScreenFooter(screen, palette, context);
  return screen;
}

core::Outcome WriteBulletinScreens(const core::RunState& state, const report::Report& report,
                                   platform::Platform& os, const ScreenComposer& composer) {
  const RunScreens run{state, report, RunScreenContext(state.Settings, report), composer};
  for (const Bulletin& bulletin : Bulletins()) {
    const report::RankedList* list = report.List(bulletin.List);
    // The report has no list for a period when the history is off; that bulletin is skipped, which
    // is not a failure.
    if (!list) continue;
    for (ScreenVariant variant : {ScreenVariant::Ansi, ScreenVariant::Plain}) {
      core::Outcome written = WriteScreen(bulletin, variant, run, *list, os);
      // The first failure ends the loop. Screens committed before it stay as they are, and the
      // later ones are not tried.
      if (!written) return written;
    }
  }
  return {};
}

std::vector<AnsiScreen> ComposeAnsiScreens(const core::RunSettings& settings,
                                           const report::Report& report,
                                           const ScreenComposer& composer) {
  // The web has a context of its own, and the screens are returned in memory: no file is created
  // and no plain variant composed.
  const ScreenContext context = WebScreenContext(settings, report);
  std::vector<AnsiScreen> screens;
  for (const Bulletin& bulletin : Bulletins()) {
    const report::RankedList* list = report.List(bulletin.List);
    if (!list) continue;
    // The entry points to the bulletin in the table and does not copy it, which is why the loop
    // goes by reference.
    screens.push_back(
        {&bulletin, composer.Compose(bulletin, ScreenVariant::Ansi, context, report, *list)});
  }
  return screens;
}

}  // namespace zorvand::screens
