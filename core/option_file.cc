#include "core/option_file.h"

#include <algorithm>
#include <optional>

#include "core/caller_name.h"
#include "core/date_texts.h"
#include "core/text_utils.h"
#include "core/whole_number.h"
#include "platform/line_reader.h"

namespace zorvand::core {
namespace {

using Kind = OptionFinding::Kind;

// A value for a person to read: its control bytes as spaces.
std::string Shown(std::string_view text) { return std::string(ControlBytesAsSpaces(text).View()); }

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

// 1 to MAX_DOORS rows; any other value shows them all.
std::optional<std::int16_t> DoorsInRange(std::string_view value) {
  std::optional<std::int32_t> count = ParseWholeNumber(value);
  if (!count || *count < 1 || *count > MAX_DOORS) return std::nullopt;
  return static_cast<std::int16_t>(*count);
}

// HISTORYDAYS outside its range gives the default, as the sysop who
// mistypes it keeps a history rather than losing most of it.
std::optional<std::int16_t> HistoryDaysInRange(std::string_view value) {
  std::optional<std::int32_t> days = ParseWholeNumber(value);
  if (!days || *days < 1 || *days > MAX_HISTORY_DAYS) return std::nullopt;
  return static_cast<std::int16_t>(*days);
}

bool IsYesOrNo(std::string_view value) { return value == "YES" || value == "NO"; }

// The keywords of the file, for telling a keyword without a value from a
// word that is none.
constexpr std::string_view KEYWORDS[] = {
    "SYSTEMPATH",  "LOGFILE",    "NODELOG", "DOORNAME", "DOORLOG",    "USERS",
    "CLEARSCREEN", "ENTER",      "HISTORY", "HIDE",     "DOORS",      "HISTORYDAYS",
    "HTMLPATH",    "DATEFORMAT", "CALLERS", "TEMPLATE", "HTMLHEADER", "HTMLFOOTER"};

bool IsKeyword(std::string_view word) {
  return std::find(std::begin(KEYWORDS), std::end(KEYWORDS), word) != std::end(KEYWORDS);
}

// A comment or an empty line: never a finding, whatever it holds.
bool IsNoLine(std::string_view trimmed) {
  return trimmed.empty() || trimmed.starts_with(';') || trimmed.starts_with('#');
}

// Applies the lines of one option file to the run state, in file order,
// and keeps what it could not take as written. The state changes exactly as
// the lines say, whether the findings are kept or not.
class OptionReader {
 public:
  OptionReader(RunState& state, std::vector<OptionFinding>* findings)
      : state_(state), findings_(findings) {}

  void Apply(std::string_view line, int number);
  // The file has ended: a DOORNAME still waiting for its DOORLOG.
  void End();

 private:
  void Find(Kind what, int line, std::string text) {
    if (findings_) findings_->push_back(OptionFinding{line, what, std::move(text)});
  }
  void ApplyKeyword(std::string_view keyword, std::string_view value, std::string_view line,
                    std::size_t space, int number);
  void SetDoorName(std::string_view value, int number);
  void SetDoorKey(std::string_view value, int number);
  void AddNodeLog(std::string_view value, int number);
  void AddHiddenCaller(std::string_view value, int number);
  void AddTemplate(std::string_view value, std::string_view line, std::size_t keywordEnd,
                   int number);
  // A value longer than the 40 characters that its field keeps.
  void NoteCut(std::string_view keyword, std::string_view value, int number);

  RunState& state_;
  std::vector<OptionFinding>* findings_;
  // The DOORNAME line that waits for its DOORLOG, and its name; 0 none.
  int nameLine_ = 0;
  std::string name_;
  struct KeyLine {
    Name40 Key;
    int Door = 0;
    int Line = 0;
  };
  std::vector<KeyLine> keys_;
};

void OptionReader::Apply(std::string_view line, int number) {
  Text normal = UpperTrim(line);
  std::string_view text = normal.View();
  if (IsNoLine(text)) return;
  std::size_t space = text.find(' ');
  std::string_view keyword = text.substr(0, space);
  if (text.size() < 2 || space == std::string_view::npos) {
    Find(Kind::UnknownKeyword, number,
         IsKeyword(keyword)
             ? Shown(keyword) + " has no value: write one after it, or remove the line"
             : Shown(keyword) +
                   " is no keyword of the option file: correct it, or remove the "
                   "line");
    return;
  }
  ApplyKeyword(keyword, text.substr(space + 1), line, space, number);
}

void OptionReader::ApplyKeyword(std::string_view keyword, std::string_view value,
                                std::string_view line, std::size_t space, int number) {
  RunSettings& settings = state_.Settings;
  const std::string written = Shown(keyword) + " " + Shown(value);
  if (keyword == "SYSTEMPATH") {
    settings.SystemPath = PathValue(line, value, space);
  } else if (keyword == "LOGFILE") {
    settings.LogFile = PathValue(line, value, space);
  } else if (keyword == "NODELOG") {
    AddNodeLog(PathValue(line, value, space).View(), number);
  } else if (keyword == "DOORNAME") {
    SetDoorName(value, number);
  } else if (keyword == "DOORLOG") {
    SetDoorKey(value, number);
  } else if (keyword == "USERS") {
    settings.UsersShown = WholeNumberOrZero(value);
    std::optional<std::int32_t> users = ParseWholeNumber(value);
    if (!users || *users < 1 || *users > MAX_USERS) {
      Find(Kind::BadValue, number,
           written + ": the users bulletin lists 1 to 1000 callers; write a number from 1 to 1000");
    }
  } else if (keyword == "CLEARSCREEN") {
    settings.ClearScreen = value;
    if (!IsYesOrNo(value)) {
      Find(Kind::BadValue, number, written + " is read as NO: write YES or NO");
    }
  } else if (keyword == "ENTER") {
    settings.EnterPrompt = value;
    if (!IsYesOrNo(value)) {
      Find(Kind::BadValue, number, written + " is read as YES: write YES or NO");
    }
  } else if (keyword == "HISTORY") {
    settings.HistoryOn = value == "YES";
    if (!IsYesOrNo(value)) {
      Find(Kind::BadValue, number, written + " keeps no history: write YES or NO");
    }
  } else if (keyword == "HISTORYDAYS") {
    std::optional<std::int16_t> days = HistoryDaysInRange(value);
    settings.HistoryDays = days.value_or(DEFAULT_HISTORY_DAYS);
    if (!days) {
      Find(Kind::BadValue, number,
           written + " keeps the default 400 days: write a number of days from 1 to 3660");
    }
  } else if (keyword == "HIDE") {
    AddHiddenCaller(value, number);
  } else if (keyword == "DOORS") {
    std::optional<std::int16_t> rows = DoorsInRange(value);
    settings.DoorsShown = rows.value_or(0);
    if (!rows) {
      Find(Kind::BadValue, number,
           written + " lists every door: write a number of rows from 1 to 100, or remove the line");
    }
  } else if (keyword == "HTMLPATH") {
    settings.HtmlPath = ValueAsWritten(line, space);
  } else if (keyword == "DATEFORMAT") {
    std::optional<DateFormat> form = DateFormatNamed(value);
    settings.DateForm = form.value_or(DateFormat::YyMmDd);
    if (!form) {
      Find(Kind::BadValue, number,
           written +
               " leaves the dates YY/MM/DD: write YY/MM/DD, DD/MM/YY, MM/DD/YY or "
               "YYYY-MM-DD");
    }
  } else if (keyword == "CALLERS") {
    settings.CallersColumn = value == "YES";
    if (!IsYesOrNo(value)) {
      Find(Kind::BadValue, number, written + " shows no callers' column: write YES or NO");
    }
  } else if (keyword == "TEMPLATE") {
    AddTemplate(value, line, space, number);
  } else if (keyword == "HTMLHEADER") {
    settings.HtmlHeader = PathValue(line, value, space);
  } else if (keyword == "HTMLFOOTER") {
    settings.HtmlFooter = PathValue(line, value, space);
  } else {
    Find(Kind::UnknownKeyword, number,
         Shown(keyword) + " is no keyword of the option file: correct it, or remove the line");
  }
}

void OptionReader::NoteCut(std::string_view keyword, std::string_view value, int number) {
  if (value.size() <= Name40::MAX_LENGTH) return;
  Find(Kind::BadValue, number,
       Shown(keyword) + " " + Shown(value) + " is longer than 40 characters: only \"" +
           Shown(value.substr(0, Name40::MAX_LENGTH)) + "\" counts; shorten it");
}

// A door line beyond the last slot is passed over, so the door count never
// exceeds the slots that hold doors.
void OptionReader::SetDoorName(std::string_view value, int number) {
  if (state_.Settings.NextDoorSlot > MAX_DOORS) {
    Find(Kind::BadValue, number,
         "DOORNAME " + Shown(value) + " is past the 100th door and passed over: remove it");
    return;
  }
  if (nameLine_ != 0) {
    Find(Kind::NameWithoutKey, nameLine_,
         "DOORNAME " + name_ + " has no DOORLOG after it (the DOORNAME of line " +
             std::to_string(number) +
             " takes its place), so it names no door: add its DOORLOG line, or remove it");
  }
  nameLine_ = number;
  name_ = Shown(value);
  NoteCut("DOORNAME", value, number);
  state_.Doors[state_.Settings.NextDoorSlot].Name = value;
}

void OptionReader::SetDoorKey(std::string_view value, int number) {
  RunSettings& settings = state_.Settings;
  if (settings.NextDoorSlot > MAX_DOORS) {
    Find(Kind::BadValue, number,
         "DOORLOG " + Shown(value) + " is past the 100th door and passed over: remove it");
    return;
  }
  const int door = settings.NextDoorSlot;
  if (nameLine_ == 0) {
    Find(Kind::KeyWithoutName, number,
         "DOORLOG " + Shown(value) + " has no DOORNAME before it, so door " + std::to_string(door) +
             " is counted without a name: add a DOORNAME line before it");
  }
  nameLine_ = 0;
  NoteCut("DOORLOG", value, number);
  Name40 key = value;
  for (const KeyLine& earlier : keys_) {
    if (earlier.Key == key) {
      Find(Kind::KeyTwice, number,
           "DOORLOG " + Shown(value) + " is the key of door " + std::to_string(earlier.Door) +
               " (line " + std::to_string(earlier.Line) +
               ") too, so each entry counts for both doors: give each door a key of its own");
      break;
    }
  }
  keys_.push_back(KeyLine{key, door, number});
  state_.Doors[door].LogKey = value;
  ++settings.NextDoorSlot;
}

// As with doors, a node log past the last one kept is passed over.
void OptionReader::AddNodeLog(std::string_view value, int number) {
  RunSettings& settings = state_.Settings;
  if (settings.NodeLogs.size() >= MAX_NODE_LOGS) {
    Find(Kind::BadValue, number,
         "NODELOG " + Shown(value) + " is past the 32nd and passed over: remove it");
    return;
  }
  settings.NodeLogs.emplace_back(value);
}

// A hidden caller is held as the user table holds names, so that the lists
// compare the two as they compare the sysop's name: the name is cut to 40
// characters, with a Ctrl-Z as a space, like a caller's name from the log,
// and spaces outside it do not count. Names beyond MAX_HIDDEN are passed
// over.
void OptionReader::AddHiddenCaller(std::string_view value, int number) {
  if (state_.Settings.HiddenCallers.size() >= MAX_HIDDEN) {
    Find(Kind::BadValue, number,
         "HIDE " + Shown(value) + " is past the 100th and passed over: remove a HIDE line");
    return;
  }
  Name40 name;
  KeepCallerText(name, TrimLeadingSpaces(value).View());
  name = TrimTrailingSpaces(name.View());
  if (!name.Empty()) state_.Settings.HiddenCallers.push_back(name);
}

// TEMPLATE NAME PATH: the bulletin's name upper-cased, the path as
// PathValue holds it. A line without a path is passed over; a later line for
// the same bulletin takes its place. Whether NAME is a bulletin's is for the
// templates to say (templates/templated_screens.h).
void OptionReader::AddTemplate(std::string_view value, std::string_view line,
                               std::size_t keywordEnd, int number) {
  Text named = TrimLeadingSpaces(value);
  std::size_t space = named.View().find(' ');
  if (space == std::string_view::npos) {
    Find(Kind::BadValue, number,
         "TEMPLATE " + Shown(value) +
             " names no template file and is passed over: write the bulletin's name, then the "
             "template's path");
    return;
  }
  Text written = ValueAsWritten(line, keywordEnd);
  Text path = TrimLeadingSpaces(named.View().substr(space + 1));
  Text writtenPath = TrimLeadingSpaces(written.View().substr(space + 1));
  TemplateSetting setting{named.View().substr(0, space),
                          path.View().starts_with('/') ? PathText(writtenPath) : PathText(path)};
  std::vector<TemplateSetting>& templates = state_.Settings.Templates;
  std::erase_if(templates,
                [&](const TemplateSetting& other) { return other.Bulletin == setting.Bulletin; });
  templates.push_back(std::move(setting));
}

void OptionReader::End() {
  if (nameLine_ == 0) return;
  Find(Kind::NameWithoutKey, nameLine_,
       "DOORNAME " + name_ +
           " has no DOORLOG after it, so it names no door: add its DOORLOG line, or remove it");
}

}  // namespace

void ApplyOptionLine(RunState& state, std::string_view line) {
  OptionReader(state, nullptr).Apply(line, 0);
}

void ReadOptionFile(RunState& state, platform::InputFile& file,
                    std::vector<OptionFinding>* findings) {
  platform::LineReader lines(file, OPTION_FILE_NAME);
  OptionReader reader(state, findings);
  std::string_view line;
  for (int number = 1; lines.Next(line); ++number) reader.Apply(line, number);
  reader.End();
  if (findings) {
    std::stable_sort(
        findings->begin(), findings->end(),
        [](const OptionFinding& a, const OptionFinding& b) { return a.Line < b.Line; });
  }
}

bool RunWarnsOf(const OptionFinding& finding) {
  return finding.What == Kind::KeyWithoutName || finding.What == Kind::NameWithoutKey;
}

}  // namespace zorvand::core
