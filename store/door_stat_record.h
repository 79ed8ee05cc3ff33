// The 81-byte record of ZORVAND.DAT. Record 0 is the StatsHeader, records 1
// to 100 belong to door slots 1 to 100; records after 100 are carried over
// untouched. The layout is on disk, read by the BBS and other tools, and
// must not change:
//
//   offset  size  field
//        0     1  length of Name (0 to 40)
//        1    40  characters of Name; only `length` of them count
//       41     2  Uses, signed 16-bit, least significant byte first
//       43     1  length of Since (0 to 6)
//       44     6  characters of Since (YYMMDD)
//       50    31  Reserved, never interpreted
//
// In the header, Name holds LastRunDate + LastRunTime + StartDate (18
// characters) and Uses holds RunCount. A field is changed by writing its own
// bytes only, so every other byte of a record read from the file (the
// positions after a text's length included) is written back as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/short_text.h"

namespace zorvand::store {

inline constexpr std::size_t DOOR_RECORD_SIZE = 81;
inline constexpr std::size_t RECORD_NAME_OFFSET = 0;
inline constexpr std::size_t RECORD_NAME_MAX = 40;
inline constexpr std::size_t RECORD_USES_OFFSET = RECORD_NAME_OFFSET + 1 + RECORD_NAME_MAX;
inline constexpr std::size_t RECORD_SINCE_OFFSET = RECORD_USES_OFFSET + 2;
inline constexpr std::size_t RECORD_SINCE_MAX = 6;
inline constexpr std::size_t RECORD_RESERVED_OFFSET = RECORD_SINCE_OFFSET + 1 + RECORD_SINCE_MAX;
inline constexpr std::size_t RECORD_RESERVED_SIZE = 31;
static_assert(RECORD_RESERVED_OFFSET + RECORD_RESERVED_SIZE == DOOR_RECORD_SIZE);

// Records 0 to 100: the header and one record per door slot.
inline constexpr int DOOR_RECORD_COUNT = 101;
inline constexpr std::size_t DOOR_FILE_SIZE = DOOR_RECORD_COUNT * DOOR_RECORD_SIZE;  // 8,181

using DoorStatRecord = std::array<char, DOOR_RECORD_SIZE>;

// A length byte beyond its field (a record not written by the system) is
// read as the field's maximum.
core::ShortText<RECORD_NAME_MAX> RecordName(const DoorStatRecord& record);
std::int16_t RecordUses(const DoorStatRecord& record);
core::ShortText<RECORD_SINCE_MAX> RecordSince(const DoorStatRecord& record);

void SetRecordName(DoorStatRecord& record, std::string_view name);
void SetRecordUses(DoorStatRecord& record, std::int16_t uses);
void SetRecordSince(DoorStatRecord& record, std::string_view since);

}  // namespace zorvand::store
