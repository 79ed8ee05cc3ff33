#include "history/history_file.h"

#include <string>
#include <vector>

#include "history/history_csv.h"
#include "history/history_merge.h"

namespace zorvand::history {
namespace {

std::string ReadWholeFile(platform::InputFile& file) {
  std::string text;
  std::vector<char> chunk(64 * 1024);
  while (std::size_t got = file.Read(chunk)) text.append(chunk.data(), got);
  return text;
}

}  // namespace

bool LoadHistory(core::RunState& state, platform::Platform& os) {
  state.History.Rows.clear();
  std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, HISTORY_FILE);
  if (!file) return true;
  std::string text = ReadWholeFile(*file);
  file.reset();
  std::optional<HistoryFault> fault = ParseHistory(text, state.History);
  if (!fault) return true;
  state.History.Rows.clear();
  platform::StatusLine(os.Out(), "Error in " + std::string(HISTORY_FILE) + " line " +
                                     std::to_string(fault->Line) + ": " + fault->What);
  return false;
}

void MergeHistory(core::RunState& state, platform::Platform& os) {
  platform::LocalTime clock = core::RunClockOf(state, os);
  core::HistoryDate today{clock.Year, clock.Month, clock.Day};
  MergeHistoryRows(state.History, state.Doors, today, state.Settings.HistoryDays);
}

std::unique_ptr<platform::ReplacementFile> WriteHistory(const core::RunState& state,
                                                        platform::Platform& os) {
  auto file = std::make_unique<platform::ReplacementFile>(os, HISTORY_FILE);
  file->Write(FormatHistory(state.History));
  file->Finish();
  return file;
}

}  // namespace zorvand::history
