#include "core/option_file.h"

#include <optional>

#include "core/caller_name.h"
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

// HISTORYDAYS outside its range gives the default, as the sysop who
// mistypes it keeps a history rather than losing most of it.
void SetHistoryDays(RunSettings& settings, std::string_view value) {
  std::optional<std::int32_t> days = ParseWholeNumber(value);
  bool inRange = days && *days >= 1 && *days <= MAX_HISTORY_DAYS;
  settings.HistoryDays = static_cast<std::int16_t>(inRange ? *days : DEFAULT_HISTORY_DAYS);
}

// A hidden caller is held as the user table holds names, so that the lists
// compare the two as they compare the sysop's name: the name is cut to 40
// characters, with a Ctrl-Z as a space, like a caller's name from the log,
// and spaces outside it do not count. Names beyond MAX_HIDDEN are passed
// over.
void AddHiddenCaller(RunState& state, std::string_view value) {
  if (state.Settings.HiddenCallers.size() >= MAX_HIDDEN) return;
  Name40 name;
  KeepCallerText(name, TrimLeadingSpaces(value).View());
  name = TrimTrailingSpaces(name.View());
  if (!name.Empty()) state.Settings.HiddenCallers.push_back(name);
}

// 1 to MAX_DOORS rows; any other value shows them all.
std::int16_t DoorsShown(std::string_view value) {
  std::optional<std::int32_t> count = ParseWholeNumber(value);
  if (!count || *count < 1 || *count > MAX_DOORS) return 0;
  return static_cast<std::int16_t>(*count);
}

// The value of a keyword line in its own letter case, for a host path,
// where case matters; keywordEnd is where the keyword ends in the trimmed
// line.
Text ValueAsWritten(std::string_view line, std::size_t keywordEnd) {
  Text trimmed = TrimTrailingSpaces(TrimLeadingSpaces(line).View());
  return TrimLeadingSpaces(trimmed.View().substr(keywordEnd + 1));
}

// A path of the option file: a DOS path upper-cased, as DOS itself holds
// names, but a host path (one that starts with "/") as written, since the
// host's names have a letter case and it is used as it stands.
PathText PathValue(std::string_view line, std::string_view value, std::size_t keywordEnd) {
  if (value.starts_with('/')) return ValueAsWritten(line, keywordEnd);
  return value;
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
    settings.SystemPath = PathValue(line, value, space);
  } else if (keyword == "LOGFILE") {
    settings.LogFile = PathValue(line, value, space);
  } else if (keyword == "NODELOG") {
    AddNodeLog(settings, PathValue(line, value, space).View());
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
  } else if (keyword == "HISTORY") {
    settings.HistoryOn = value == "YES";
  } else if (keyword == "HISTORYDAYS") {
    SetHistoryDays(settings, value);
  } else if (keyword == "HIDE") {
    AddHiddenCaller(state, value);
  } else if (keyword == "DOORS") {
    settings.DoorsShown = DoorsShown(value);
  } else if (keyword == "HTMLPATH") {
    settings.HtmlPath = ValueAsWritten(line, space);
  }
}

void ReadOptionFile(RunState& state, platform::InputFile& file) {
  platform::LineReader lines(file, OPTION_FILE_NAME);
  std::string_view line;
  while (lines.Next(line)) ApplyOptionLine(state, line);
}

}  // namespace zorvand::core
