// Any template file, for any bulletin: the reader makes a template or names
// a line of the file and what is wrong there; a template it makes is
// written in both forms, and the plain form holds no escape byte.
//
// The first byte chooses the bulletin (its value modulo 5, in the order of
// the table of bulletins) and, with its bit 3, CALLERS YES; the rest is the
// file, at most the size the run reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/run_state.h"
#include "report/report.h"
#include "screens/bulletins.h"
#include "screens/screen_context.h"
#include "templates/template_reader.h"
#include "templates/template_writer.h"

namespace {

using namespace zorvand;

// Two doors, two callers and a week of history, ranked as a run leaves them.
std::unique_ptr<core::RunState> FuzzState() {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->ProgramVersion = core::PROGRAM_VERSION;
  state->Settings.HistoryOn = true;
  state->Bbs.BbsSystemName = "Harbour Lights";
  state->Bbs.BbsSysopName = "Ann Walker";
  state->StartDate = "910301";
  state->Doors[1] = {"TW2002", "TRADE WARS", 12, "910302"};
  state->Doors[2] = {"GWAR", "GLOBAL WAR", 3, "910302"};
  state->Users[1] = {"DUMMY", 0, "910301"};
  state->Users[2] = {"DAVE O'BRIEN", 30, "910301"};
  state->Users[3] = {"CAROL DUNN", 12, "910302"};
  state->History.Rows = {
      {{1991, 3, 1}, 1, "TRADE WARS", "DAVE O'BRIEN", 2, 3, 75},
      {{1991, 3, 5}, 2, "GLOBAL WAR", "CAROL DUNN", 1, 1, 999999},
  };
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<core::RunState> state = FuzzState();
  static const platform::LocalTime clock{1991, 3, 5, 7, 15, 0};
  static const report::Report report = report::ReportOf(*state, clock, core::DateOf(clock));
  if (size == 0 || size > templates::MAX_TEMPLATE_BYTES + 1) return 0;
  const screens::Bulletin& bulletin = screens::Bulletins()[data[0] % 5];
  core::RunSettings settings = state->Settings;
  settings.CallersColumn = (data[0] & 8) != 0;
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  templates::ReadTemplateResult read =
      templates::ReadTemplate(file, {bulletin.List, settings.CallersColumn});
  if (read.Error) {
    const auto lines = static_cast<int>(std::count(file.begin(), file.end(), '\n')) + 1;
    if (read.Error->Line < 1 || read.Error->Line > lines) std::abort();
    if (read.Error->What.empty() || !read.Read.Blocks.empty()) std::abort();
    return 0;
  }
  const screens::ScreenContext context = screens::RunScreenContext(settings, report);
  const report::RankedList& list = *report.List(bulletin.List);
  templates::WriteTemplate(read.Read, screens::ScreenVariant::Ansi, context, report, list);
  std::string plain =
      templates::WriteTemplate(read.Read, screens::ScreenVariant::Plain, context, report, list);
  if (plain.find('\x1B') != std::string::npos) std::abort();
  return 0;
}
