#include "core/option_file.h"

#include "core/text_utils.h"
#include "core/whole_number.h"
#include "platform/line_reader.h"

namespace zorvand::core {
namespace {

// A door line beyond the last slot is passed over, so the door count never
// exceeds the slots that hold doors.
void SetDoorName(RunState& state, std::string_view value) {
  if (state.Settings.NextDoorSlot > MAX_DOORS) return;
  state.Doors[state.Settings.NextDoorSlot].Name = value;
}

void SetDoorKey(RunState& state, std::string_view value) {
  if (state.Settings.NextDoorSlot > MAX_DOORS) return;
  state.Doors[state.Settings.NextDoorSlot].LogKey = value;
  ++state.Settings.NextDoorSlot;
}

// As with doors, a node log past the last one kept is passed over.
void AddNodeLog(RunSettings& settings, std::string_view value) {
  if (settings.NodeLogs.size() >= MAX_NODE_LOGS) return;
  settings.NodeLogs.emplace_back(value);
}

}  // namespace

void ApplyOptionLine(RunState& state, std::string_view line) {
  Text normal = UpperTrim(line);
  std::string_view text = normal.View();
  if (text.size() < 2) return;
  std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return;
  std::string_view keyword = text.substr(0, space);
  std::string_view value = text.substr(space + 1);

  RunSettings& settings = state.Settings;
  if (keyword == "SYSTEMPATH") {
    settings.SystemPath = value;
  } else if (keyword == "LOGFILE") {
    settings.LogFile = value;
  } else if (keyword == "NODELOG") {
    AddNodeLog(settings, value);
  } else if (keyword == "DOORNAME") {
    SetDoorName(state, value);
  } else if (keyword == "DOORLOG") {
    SetDoorKey(state, value);
  } else if (keyword == "USERS") {
    settings.UsersShown = WholeNumberOrZero(value);
  } else if (keyword == "CLEARSCREEN") {
    settings.ClearScreen = value;
  } else if (keyword == "ENTER") {
    settings.EnterPrompt = value;
  }
}

void ReadOptionFile(RunState& state, platform::InputFile& file) {
  platform::LineReader lines(file, OPTION_FILE_NAME);
  std::string_view line;
  while (lines.Next(line)) ApplyOptionLine(state, line);
}

}  // namespace zorvand::core
