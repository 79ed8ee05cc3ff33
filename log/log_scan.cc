#include "log/log_scan.h"

#include <memory>
#include <string>
#include <string_view>

#include "log/attribution.h"
#include "log/console_batch.h"
#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/log_line.h"
#include "log/opus_lines.h"
#include "log/progress.h"
#include "platform/line_reader.h"

namespace zorvand::log {
namespace {

constexpr std::uint8_t OPUS_STYLE = 0;
constexpr std::uint8_t FRONTDOOR_STYLE = 1;

// The loop both styles share; they differ in how a line is dated and where
// a caller's name starts. dateLine(trimmed, stamp) returns whether the line
// is dated. Returns whether a new caller found the UserTable full.
template <typename DateLine>
bool ReadLines(core::RunState& state, platform::LineReader& reader, platform::Console& console,
               int nameColumn, DateLine dateLine) {
  ProgressIndicator progress;
  state.CurrentCaller = "";
  console.Write(" \xFE Reading Log ");
  console.Write(std::string_view(&state.ProgressMark, 1));

  auto attribution = std::make_unique<Attribution>(state);
  const core::ShortText<12> lastRun = LastRunStamp(state);
  LogLineBuffer logLine;
  ConsoleBatch marks(console);
  std::string_view line;
  while (reader.Next(line)) {
    std::string_view trimmed = TrimSpaces(line);
    ProgressStep(progress, state.ProgressMark, marks);
    if (trimmed.size() < MIN_EXAMINED_LENGTH) continue;
    LineStamp stamp;
    if (!dateLine(trimmed, stamp)) continue;
    state.ProgressMark = '.';
    if (!IsNewerThanLastRun(stamp.View(), lastRun.View())) continue;
    state.ProgressMark = 'o';
    // Only a line that counts is raised in full: the dating took its few
    // columns raised already.
    attribution->AttributeLine(logLine.Raise(trimmed), nameColumn);
  }
  marks.PassOn();
  return attribution->UserTableFull();
}

bool ReadLog(core::RunState& state, platform::Platform& os, platform::LineReader& reader) {
  platform::Console& console = os.Out();
  if (state.Bbs.LogFormat == OPUS_STYLE) {
    const OpusToday today = OpusTodayFor(os.Now());
    return ReadLines(state, reader, console, OPUS_NAME_COLUMN,
                     [&today](std::string_view line, LineStamp& stamp) {
                       return DateOpusLine(line, today, stamp);
                     });
  }
  if (state.Bbs.LogFormat == FRONTDOOR_STYLE) {
    HeaderDate carried;
    return ReadLines(state, reader, console, FRONTDOOR_NAME_COLUMN,
                     [&carried](std::string_view line, LineStamp& stamp) {
                       return DateFrontDoorLine(line, carried, stamp);
                     });
  }
  return false;  // a style the system does not know: no line is read
}

}  // namespace

void ScanLog(core::RunState& state, platform::Platform& os) {
  platform::Console& console = os.Out();
  platform::StatusLine(console, "Processing Remote Access System Log");
  std::string style = state.Bbs.LogFormat == OPUS_STYLE ? "Opus" : "Frontdoor";
  platform::StatusLine(console, "Log format is " + style + " Style");

  std::string_view path = state.Settings.LogFile.View();
  bool userTableFull;
  {
    std::unique_ptr<platform::InputFile> file = os.Open(path, platform::Access::Read);
    platform::LineReader reader(*file, path);
    userTableFull = ReadLog(state, os, reader);
  }
  console.Write("\n");
  if (userTableFull) platform::StatusLine(console, "User table full: new callers not counted");
}

}  // namespace zorvand::log
