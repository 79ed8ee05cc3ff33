// Any log, in both styles: the scan leaves the tables, the caller, the mark
// and the console exactly as a plain reading of the rules does, line by line
// with a search of the whole line for every text and a walk over every user
// slot. The doors include awkward keys: one character, a marker text, a key
// held by two slots, a key with a space.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/text_utils.h"
#include "core/whole_number.h"
#include "log/frontdoor_lines.h"
#include "log/log_scan.h"
#include "log/opus_lines.h"
#include "log/progress.h"
#include "platform/fake_platform.h"
#include "platform/line_reader.h"

namespace {

using namespace zorvand;

const char* const KEYS[] = {"TW2002", "LORD", "BRE", "X", "BACK", "LORD", " DOOR", "ON-LINE"};

void Configure(core::RunState& state, std::uint8_t logFormat) {
  core::ResetRunState(state);
  state.Settings.LogFile = "RA.LOG";
  state.Bbs.LogFormat = logFormat;
  int slot = 1;
  for (const char* key : KEYS) state.Doors[slot++].LogKey = key;
  state.Doors[slot + 3].LogKey = "GWAR";  // after a gap of empty slots
  state.Users[1].Name = "DUMMY";
  state.Users[2].Name = "ANN WALKER";
  state.Users[4].Name = "ANN WALKER";  // twice, with a free slot between
  state.Users[5].Name = "BOB MARTIN";
  state.LastRunDate = "261214";
  state.LastRunTime = "080000";
}

bool Holds(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

void CreditCaller(core::RunState& state) {
  bool found = false;
  for (core::UserSlot& user : state.Users.Slots) {
    if (user.Name == state.CurrentCaller) {
      user.Uses = core::SaturatingAdd16(user.Uses, 1);
      found = true;
    }
  }
  if (found) return;
  for (core::UserSlot& user : state.Users.Slots) {
    if (user.Name.Empty()) {
      user.Name = state.CurrentCaller;
      user.Uses = 1;
      return;
    }
  }
}

void AttributePlainly(core::RunState& state, std::string_view line, int nameColumn) {
  std::size_t onLine = line.find("ON-LINE");
  if (Holds(line, "USER OFF-LINE") || (onLine != std::string_view::npos && !Holds(line, "BACK"))) {
    state.CurrentCaller = "";
  }
  if (Holds(line, "ON-LINE ") && state.CurrentCaller.Empty()) {
    int length = static_cast<int>(onLine) + 1 - nameColumn - 1;
    state.CurrentCaller = length > 0 ? line.substr(nameColumn - 1, length) : "";
    for (core::DoorSlot& door : state.Doors.Slots) door.SeenThisCall = false;
  }
  if (state.CurrentCaller.Empty()) return;
  for (core::DoorSlot& door : state.Doors.Slots) {
    if (door.LogKey.Empty() || door.SeenThisCall || !Holds(line, door.LogKey.View())) continue;
    door.Uses = core::SaturatingAdd16(door.Uses, 1);
    door.SeenThisCall = true;
    CreditCaller(state);
  }
}

void ScanPlainly(core::RunState& state, platform::FakePlatform& os) {
  platform::StatusLine(os.Out(), "Processing Remote Access System Log");
  platform::StatusLine(os.Out(), state.Bbs.LogFormat == 0 ? "Log format is Opus Style"
                                                          : "Log format is Frontdoor Style");
  auto file = os.Open("RA.LOG", platform::Access::Read);
  platform::LineReader reader(*file, "RA.LOG");
  log::ProgressIndicator progress;
  state.CurrentCaller = "";
  os.Out().Write(" \xFE Reading Log ");
  os.Out().Write(std::string_view(&state.ProgressMark, 1));
  log::OpusToday today = log::OpusTodayFor(os.Now());
  log::HeaderDate carried;
  std::string lastRun =
      std::string(state.LastRunDate.View()) + std::string(state.LastRunTime.View());
  std::string_view raw;
  while (reader.Next(raw)) {
    core::Text line = core::UpperTrim(raw);
    log::ProgressStep(progress, state.ProgressMark, os.Out());
    if (line.Length() <= 25) continue;
    log::LineStamp stamp;
    bool dated = state.Bbs.LogFormat == 0 ? log::DateOpusLine(line.View(), today, stamp)
                                          : log::DateFrontDoorLine(line.View(), carried, stamp);
    if (!dated) continue;
    state.ProgressMark = '.';
    if (!(stamp.View() > std::string_view(lastRun))) continue;
    state.ProgressMark = 'o';
    AttributePlainly(state, line.View(), state.Bbs.LogFormat == 0 ? 24 : 13);
  }
  os.Out().Write("\n");
}

void ExpectSame(const core::RunState& got, const core::RunState& want) {
  if (!(got.CurrentCaller == want.CurrentCaller) || got.ProgressMark != want.ProgressMark) {
    std::abort();
  }
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    if (got.Doors[slot].Uses != want.Doors[slot].Uses) std::abort();
    if (got.Doors[slot].SeenThisCall != want.Doors[slot].SeenThisCall) std::abort();
  }
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    if (!(got.Users[slot].Name == want.Users[slot].Name)) std::abort();
    if (got.Users[slot].Uses != want.Users[slot].Uses) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string log(reinterpret_cast<const char*>(data), size);
  for (std::uint8_t format : {0, 1}) {
    auto scanned = std::make_unique<core::RunState>();
    auto plain = std::make_unique<core::RunState>();
    Configure(*scanned, format);
    Configure(*plain, format);
    platform::FakePlatform scanOs;
    platform::FakePlatform plainOs;
    scanOs.Clock = plainOs.Clock = {2027, 1, 5, 6, 0, 0};
    scanOs.AddFile("RA.LOG", log);
    plainOs.AddFile("RA.LOG", log);
    log::ScanLog(*scanned, scanOs);
    ScanPlainly(*plain, plainOs);
    ExpectSame(*scanned, *plain);
    if (scanOs.Terminal.Output != plainOs.Terminal.Output) std::abort();
  }
  return 0;
}
