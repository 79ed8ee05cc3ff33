#include "history/history_record.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/history_table.h"
#include "platform/crc32.h"
#include "platform/replacement_file.h"

namespace zorvand::history {
namespace {

void PutNumber(std::string& out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::uint64_t NumberAt(std::string_view bytes, std::size_t offset, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

// Reads the whole of a small file, or nothing when it holds more than limit.
std::optional<std::string> ReadSmallFile(platform::InputFile& file, std::size_t limit) {
  std::string bytes;
  char buffer[256];
  while (std::size_t got = file.Read(buffer)) {
    bytes.append(buffer, got);
    if (bytes.size() > limit) return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::string EncodeHistoryRecord(const HistoryRecord& record) {
  std::string out(HISTORY_RECORD_SIGNATURE);
  PutNumber(out, HISTORY_RECORD_VERSION, 2);
  PutNumber(out, record.File.Device, 8);
  PutNumber(out, record.File.Inode, 8);
  PutNumber(out, record.File.Size, 8);
  PutNumber(out, static_cast<std::uint64_t>(record.File.ModifiedSeconds), 8);
  PutNumber(out, record.File.ModifiedNanoseconds, 4);
  PutNumber(out, record.CheckedLength, 4);
  PutNumber(out, record.Checksum, 4);
  PutNumber(out, record.DoorNames, 4);
  PutNumber(out, platform::Crc32(platform::CRC32_START, out), 4);
  return out;
}

std::optional<HistoryRecord> DecodeHistoryRecord(std::string_view bytes) {
  if (bytes.size() != HISTORY_RECORD_SIZE || !bytes.starts_with(HISTORY_RECORD_SIGNATURE)) {
    return std::nullopt;
  }
  constexpr std::size_t SUM_AT = HISTORY_RECORD_SIZE - 4;
  if (NumberAt(bytes, 8, 2) != HISTORY_RECORD_VERSION ||
      NumberAt(bytes, SUM_AT, 4) !=
          platform::Crc32(platform::CRC32_START, bytes.substr(0, SUM_AT))) {
    return std::nullopt;
  }
  HistoryRecord record;
  record.File.Device = NumberAt(bytes, 10, 8);
  record.File.Inode = NumberAt(bytes, 18, 8);
  record.File.Size = NumberAt(bytes, 26, 8);
  record.File.ModifiedSeconds = static_cast<std::int64_t>(NumberAt(bytes, 34, 8));
  record.File.ModifiedNanoseconds = static_cast<std::uint32_t>(NumberAt(bytes, 42, 4));
  record.CheckedLength = static_cast<std::uint32_t>(NumberAt(bytes, 46, 4));
  record.Checksum = static_cast<std::uint32_t>(NumberAt(bytes, 50, 4));
  record.DoorNames = static_cast<std::uint32_t>(NumberAt(bytes, 54, 4));
  if (record.CheckedLength > HISTORY_CHECKED_MAX || record.CheckedLength > record.File.Size) {
    return std::nullopt;
  }
  return record;
}

std::optional<HistoryRecord> ReadHistoryRecord(platform::Platform& os) {
  try {
    std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, HISTORY_RECORD_FILE);
    if (!file) return std::nullopt;
    std::optional<std::string> bytes = ReadSmallFile(*file, HISTORY_RECORD_SIZE);
    return bytes ? DecodeHistoryRecord(*bytes) : std::nullopt;
  } catch (const platform::IoError&) {
    return std::nullopt;
  }
}

void WriteHistoryRecord(platform::Platform& os, const HistoryRecord& record) {
  platform::ReplacementFile file(os, HISTORY_RECORD_FILE);
  file.Write(EncodeHistoryRecord(record));
  file.Commit();
}

bool IsAsRecorded(const HistoryRecord& record, platform::InputFile& file, std::string& lastBytes) {
  std::optional<platform::FileStatus> status = file.Status();
  if (!status || *status != record.File || !file.CanReadAt()) return false;
  lastBytes.assign(record.CheckedLength, '\0');
  std::uint64_t from = record.File.Size - record.CheckedLength;
  for (std::size_t done = 0; done < lastBytes.size();) {
    std::size_t got = file.ReadAt(from + done, {lastBytes.data() + done, lastBytes.size() - done});
    if (got == 0) return false;
    done += got;
  }
  return platform::Crc32(platform::CRC32_START, lastBytes) == record.Checksum;
}

std::uint32_t DoorNamesChecksum(const core::DoorTable& doors) {
  // By each door's place, as the ranking moves the slots about.
  std::array<std::string, core::MAX_DOORS + 1> byPlace;
  for (int slot = 1; slot <= core::MAX_DOORS; ++slot) {
    const core::DoorSlot& door = doors[slot];
    if (door.LogKey.Empty() || door.Place < 1 || door.Place > core::MAX_DOORS) continue;
    byPlace[door.Place] = std::to_string(door.Place) + "=" +
                          std::string(core::HistoryName(door.Name.View()).View()) + "\n";
  }
  std::string names;
  for (const std::string& name : byPlace) names += name;
  return platform::Crc32(platform::CRC32_START, names);
}

}  // namespace zorvand::history
