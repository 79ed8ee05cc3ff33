#include "store/user_stats.h"

#include <string>

#include "core/caller_name.h"
#include "core/date_texts.h"
#include "core/text_utils.h"
#include "platform/line_reader.h"
#include "platform/memory_file.h"

namespace zorvand::store {
namespace {

constexpr std::string_view LINE_END = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next line, or the empty text where the file has ended: an entry cut
// short by the end of the file is still loaded.
std::string_view NextLineOrEmpty(platform::LineReader& lines) {
  std::string_view line;
  return lines.Next(line) ? line : std::string_view();
}

// The entry of slot number `slot`, whose count is line 5 * slot - 3 of the
// file.
void ReadEntry(platform::LineReader& lines, std::string_view firstLine, int slot,
               core::UserSlot& user, std::string_view hostPath) {
  // A Ctrl-Z in a name or a date, as an editor may leave one, is held as a
  // space, as a name from the log is: the file written holds none.
  core::KeepCallerText(user.Name, firstLine);
  std::optional<std::int16_t> uses = ReadCountLine(NextLineOrEmpty(lines));
  if (!uses) {
    throw platform::IoError(platform::DOS_INVALID_NUMBER, "reading", std::string(USER_STATS_FILE),
                            std::string(hostPath),
                            "line " + std::to_string(5 * slot - 3) + " is not a number");
  }
  user.Uses = *uses;
  core::KeepCallerText(user.Since, NextLineOrEmpty(lines));
  NextLineOrEmpty(lines);
  NextLineOrEmpty(lines);
}

}  // namespace

std::optional<std::int16_t> ReadCountLine(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  std::string_view word = line.substr(start, end - start);
  if (word.empty()) return 0;

  bool negative = word[0] == '-';
  if (word[0] == '+' || word[0] == '-') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  long magnitude = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    // Stops growing once past 32768, so it never exceeds 327689 and cannot overflow however long
    // the number is. Later characters are still checked, so "99999x" is refused and not clamped.
    if (magnitude <= 32768) magnitude = magnitude * 10 + (c - '0');
  }
  long value = negative ? -magnitude : magnitude;
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<std::int16_t>(value);
}

core::Outcome LoadUserStats(core::RunState& state, platform::Platform& os) {
  platform::StatusLine(os.Out(), "Processing Zorvand User File");
  std::unique_ptr<platform::InputFile> file = os.Open(USER_STATS_FILE, platform::Access::Read);
  platform::LineReader lines(*file, USER_STATS_FILE);
  std::string_view name;
  for (int slot = 1; lines.Next(name); ++slot) {
    if (slot > core::MAX_USERS) {
      return core::Refusal{"ZORVIST.DAT holds more than 1000 users",
                           "the user statistics " + core::PlaceOn(os, USER_STATS_FILE) +
                               " hold more than 1000 callers, and no caller may be dropped: "
                               "nothing was written"};
    }
    ReadEntry(lines, name, slot, state.Users[slot], file->HostPath());
  }
  return {};
}

bool UserFileCountsNothing(std::string_view bytes) {
  platform::MemoryFile file(bytes);
  platform::LineReader lines(file, USER_STATS_FILE);
  std::string_view name;
  while (lines.Next(name)) {
    std::optional<std::int16_t> uses = ReadCountLine(NextLineOrEmpty(lines));
    if (!uses || *uses != 0) return false;
    // Since and the two empty lines.
    for (int line = 0; line < 3; ++line) NextLineOrEmpty(lines);
  }
  return true;
}

void SaveUserStats(core::RunState& state, platform::Platform& os, PendingStats& pending) {
  platform::StatusLine(os.Out(), "Updating Zorvand User File");
  auto file = std::make_unique<platform::ReplacementFile>(os, USER_STATS_FILE);
  core::DateText today = core::TodayDateText(core::RunClockOf(state, os));
  std::string entry;
  // Every caller is written, also one that ranks below the free slots.
  for (core::UserSlot& slot : state.Users.Slots) {
    if (slot.Name.Empty()) continue;
    if (slot.Since.Empty()) slot.Since = today;
    entry.assign(slot.Name.View());
    entry.append(LINE_END);
    entry.append(core::DecimalText(slot.Uses).View());
    entry.append(LINE_END);
    entry.append(slot.Since.View());
    entry.append(LINE_END);
    entry.append(LINE_END);
    entry.append(LINE_END);
    file->Write(entry);
  }
  file->Finish();
  pending.Files.push_back(std::move(file));
}

}  // namespace zorvand::store
