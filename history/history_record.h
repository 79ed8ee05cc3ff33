// ZORVHIST.CSV as the last run left it, kept in ZORVHIST.REC in the run
// directory, so that the next run can tell whether anyone has changed the
// file since: which file it is (device and inode), its size, its time of
// modification and the CRC-32 of its last 64 KiB, and the door names that
// run gave its rows (the CRC-32 of every keyed place's name). A file that
// is as recorded is in the run's own form, in order, and every line of a
// keyed door carries that door's name, so a run reads only its last days
// and cuts it where its own days begin (history_file.h); any other file is
// read whole.
//
// The record is never needed: a run writes it after the commit of the
// statistics has put every file in place, and a record that is missing,
// fails its proof or names another file only makes the next run read the
// history whole. It is not listed in the commit record.
//
// The layout is on disk and must not change; every number little-endian:
//
//   offset  size  field
//        0     8  "ZORVHREC"
//        8     2  format version, HISTORY_RECORD_VERSION
//       10     8  device of the file
//       18     8  inode of the file
//       26     8  its size
//       34     8  its time of modification, seconds since 1970 (signed)
//       42     4  and nanoseconds
//       46     4  bytes checked: its last bytes, up to 64 KiB
//       50     4  CRC-32 of those bytes
//       54     4  CRC-32 of the door names (DoorNamesChecksum)
//       58     4  CRC-32 of every byte before it
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::history {

inline constexpr std::string_view HISTORY_RECORD_FILE = "ZORVHIST.REC";
inline constexpr std::string_view HISTORY_RECORD_SIGNATURE = "ZORVHREC";
inline constexpr std::uint16_t HISTORY_RECORD_VERSION = 1;
inline constexpr std::size_t HISTORY_RECORD_SIZE = 8 + 2 + 8 + 8 + 8 + 8 + 4 + 4 + 4 + 4 + 4;
static_assert(HISTORY_RECORD_SIZE == 62);
// The last bytes of the file whose CRC-32 the record holds.
inline constexpr std::size_t HISTORY_CHECKED_MAX = 64 * 1024;

struct HistoryRecord {
  platform::FileStatus File;
  std::uint32_t CheckedLength = 0;
  std::uint32_t Checksum = 0;
  std::uint32_t DoorNames = 0;

  bool operator==(const HistoryRecord&) const = default;
};

std::string EncodeHistoryRecord(const HistoryRecord& record);

// The record, or nothing unless bytes are exactly a record that
// EncodeHistoryRecord wrote.
std::optional<HistoryRecord> DecodeHistoryRecord(std::string_view bytes);

// The record at HISTORY_RECORD_FILE, or nothing where there is none or it
// fails its proof or cannot be read. Changes nothing; never throws.
std::optional<HistoryRecord> ReadHistoryRecord(platform::Platform& os);

// Writes the record under its temporary name and renames it into place.
// A failure throws IoError and leaves the record that stood there.
void WriteHistoryRecord(platform::Platform& os, const HistoryRecord& record);

// Whether file, as it stands, is the file the record describes: the same
// status, and its last CheckedLength bytes, which are placed in lastBytes,
// of the same CRC-32. A failed read throws IoError.
bool IsAsRecorded(const HistoryRecord& record, platform::InputFile& file, std::string& lastBytes);

// The CRC-32 of the names the run gives the rows of its doors: each place
// that has a key, and its name as the history holds it; each door by its
// Place, in whatever order the table holds them.
std::uint32_t DoorNamesChecksum(const core::DoorTable& doors);

}  // namespace zorvand::history
