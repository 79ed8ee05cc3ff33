/*
 * Makes the record of a history file from its status and its last bytes, and later tells whether a
 * file still matches it. The cheap comparison of the status comes first, and the bytes are read
 * only when it holds. The door names get a checksum of their own, which is stored in the record
 * but not compared here.
 */
#include "history/history_record.h"

#include <array>

#include "core/history_table.h"
#include "platform/crc32.h"

namespace zorvand::history {

std::optional<core::HistoryPlace> RecordedHistory(const core::StateRecord& state) {
  if (!state.History || state.History->Path != "ZORVHIST.CSV") return std::nullopt;
  return state.History;
}

bool IsAsRecorded(const core::HistoryPlace& record, platform::InputFile& file,
                  std::string& lastBytes) {
  std::optional<platform::FileStatus> status = file.Status();
  // The limit on CheckedLength comes before the buffer is sized by it, so that a record cannot ask
  // for more than 64 KiB. On this return lastBytes is left as it was.
  if (!status || status->Device != record.Device || status->Inode != record.Inode ||
      status->Size != record.Size || status->ModifiedSeconds != record.ModifiedSeconds ||
      status->ModifiedNanoseconds != record.ModifiedNanoseconds || !file.CanReadAt() ||
      record.CheckedLength > HISTORY_CHECKED_MAX) {
    return false;
  }
  lastBytes.assign(record.CheckedLength, '\0');
  // With a size of 100000 and a checked length of 65536, reading starts at byte 34464.
  std::uint64_t from = record.Size - record.CheckedLength;
  // A read may give fewer bytes than asked, so it goes on from where the last one stopped; one
  // that gives none means the file ended early.
  for (std::size_t done = 0; done < lastBytes.size();) {
    std::size_t got = file.ReadAt(from + done, {lastBytes.data() + done, lastBytes.size() - done});
    if (got == 0) return false;
    done += got;
  }
  return platform::Crc32(platform::CRC32_START, lastBytes) == record.Checksum;
}

core::HistoryPlace RecordOf(std::string_view path, const platform::FileStatus& status,
                            std::string_view lastBytes, std::uint32_t doorNames,
                            const core::StampText& moment) {
  core::HistoryPlace record;
  record.Path = std::string(path);
  record.Device = status.Device;
  record.Inode = status.Inode;
  record.Size = status.Size;
  record.ModifiedSeconds = status.ModifiedSeconds;
  record.ModifiedNanoseconds = status.ModifiedNanoseconds;
  record.CheckedLength = static_cast<std::uint32_t>(lastBytes.size());
  record.Checksum = platform::Crc32(platform::CRC32_START, lastBytes);
  record.DoorNames = doorNames;
  record.Moment = moment;
  return record;
}

std::uint32_t DoorNamesChecksum(const core::DoorTable& doors) {
  // By each door's place, as the ranking moves the slots about.
  std::array<std::string, core::MAX_DOORS + 1> byPlace;
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    const core::DoorSlot& door = doors[slot];
    if (door.LogKey.Empty() || door.Place < 1 || door.Place > core::MAX_DOORS) continue;
    // Places 1 and 2 named TW and LORD give "1=TW\n2=LORD\n". With the number in the text, two
    // doors that swap names change the checksum.
    byPlace[door.Place] = std::to_string(door.Place) + "=" +
                          std::string(core::HistoryName(door.Name.View()).View()) + "\n";
  }
  std::string names;
  for (const std::string& name : byPlace) names += name;
  return platform::Crc32(platform::CRC32_START, names);
}

}  // namespace zorvand::history
