#include "store/door_stats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/whole_number.h"

namespace zorvand::store {
namespace {

using platform::Access;

DoorStatRecord ReadRecord(platform::InputFile& file) {
  DoorStatRecord record;
  platform::ReadExactly(file, record, DOOR_STATS_FILE);
  return record;
}

void CopyRestOfFile(platform::InputFile& from, platform::ReplacementFile& to) {
  // Only the bytes got are written, so a partial record at the end keeps its length.
  std::vector<char> chunk(64 * 1024);
  while (std::size_t got = from.Read(chunk)) to.Write(std::string_view(chunk.data(), got));
}

void WriteRecord(platform::ReplacementFile& to, const DoorStatRecord& record) {
  to.Write(std::string_view(record.data(), record.size()));
}

// The header's Name: the last run's date and time + StartDate.
void StampHeader(DoorStatRecord& header, const core::RunState& state,
                 const core::DateText& lastRunDate, const core::TimeText& lastRunTime) {
  core::ShortText<18> stamp = lastRunDate;
  stamp.Append(lastRunTime.View());
  stamp.Append(state.StartDate.View());
  SetRecordName(header, stamp.View());
  // RunCount only counts the updates; it is never shown.
  SetRecordUses(header, core::Wrap16(RecordUses(header) + 1));
}

// The last run and the start of the statistics from the header's Name, each
// empty where the header holds none (after the initialisation).
void ReadHeaderStamp(core::RunState& state, const DoorStatRecord& header) {
  core::ShortText<RECORD_NAME_MAX> stamp = RecordName(header);
  std::string_view text = stamp.View();
  auto piece = [&](std::size_t start) {
    return start < text.size() ? text.substr(start, 6) : std::string_view();
  };
  state.LastRunDate = piece(0);
  state.LastRunTime = piece(6);
  state.StartDate = piece(12);
}

}  // namespace

bool DoorFileCountsNothing(std::string_view bytes) {
  if (bytes.size() != DOOR_FILE_SIZE) return false;
  for (int slot = 1; slot < DOOR_RECORD_COUNT; ++slot) {
    DoorStatRecord record;
    std::copy_n(bytes.data() + slot * DOOR_RECORD_SIZE, DOOR_RECORD_SIZE, record.data());
    if (RecordUses(record) != 0) return false;
  }
  return true;
}

void ReadStatsHeader(core::RunState& state, platform::Platform& os) {
  std::unique_ptr<platform::InputFile> file = os.Open(DOOR_STATS_FILE, Access::ReadWrite);
  DoorStatRecord header = ReadRecord(*file);
  file.reset();
  ReadHeaderStamp(state, header);
}

void ReadDoorStats(core::RunState& state, platform::Platform& os) {
  std::unique_ptr<platform::InputFile> file = os.Open(DOOR_STATS_FILE, Access::Read);
  ReadHeaderStamp(state, ReadRecord(*file));
  // A date the file does not hold stays empty: the day a run would give it
  // is not known before that run.
  const core::DateText noDate;
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    DoorStatRecord record = ReadRecord(*file);
    state.Doors[slot].Uses = 0;
    MergeDoorSlot(state.Doors[slot], record, noDate);
  }
}

void MergeDoorSlot(core::DoorSlot& slot, DoorStatRecord& record, const core::DateText& today) {
  // Doors are matched by slot: a slot that now holds another door starts
  // counting afresh.
  if (!(slot.Name == RecordName(record))) {
    SetRecordUses(record, 0);
    SetRecordSince(record, today.View());
  }
  if (slot.Name == "NONE") {
    // Both counts must be cleared, or this run's uses would be added again below.
    SetRecordUses(record, 0);
    slot.Uses = 0;
  }
  // The stored name may be overwritten only now, after the comparison above has used it.
  SetRecordName(record, slot.Name.View());
  // The sum stops at the 16-bit limit: 32760 and 20 give 32767.
  slot.Uses = core::SaturatingAdd16(RecordUses(record), slot.Uses);
  SetRecordUses(record, slot.Uses);
  slot.Since = RecordSince(record);
  if (slot.Since.Empty()) slot.Since = today;
  SetRecordSince(record, slot.Since.View());
}

void UpdateDoorStats(core::RunState& state, platform::Platform& os, PendingStats& pending) {
  platform::StatusLine(os.Out(), "Updating Zorvand data file");
  platform::LocalTime clock = core::RunClockOf(state, os);
  core::DateText today = core::TodayDateText(clock);
  core::TimeText now = core::NowTimeText(clock);
  if (state.StartDate.Empty()) state.StartDate = today;
  // A step used on its own, with no moment taken, stamps the clock.
  bool momentTaken = !state.MomentDate.Empty();

  std::unique_ptr<platform::InputFile> old = os.Open(DOOR_STATS_FILE, Access::ReadWrite);
  auto fresh = std::make_unique<platform::ReplacementFile>(os, DOOR_STATS_FILE);

  DoorStatRecord header = ReadRecord(*old);
  StampHeader(header, state, momentTaken ? state.MomentDate : today,
              momentTaken ? state.MomentTime : now);
  WriteRecord(*fresh, header);

  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    DoorStatRecord record = ReadRecord(*old);
    MergeDoorSlot(state.Doors[slot], record, today);
    WriteRecord(*fresh, record);
  }
  CopyRestOfFile(*old, *fresh);
  fresh->Finish();
  pending.Files.push_back(std::move(fresh));
}

}  // namespace zorvand::store
