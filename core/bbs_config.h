// The BBS configuration record CONFIG.RA, written by Remote Access and only
// read here. Of its first BBS_CONFIG_RECORD_SIZE bytes, five fields are used;
// the rest of the layout belongs to the BBS. Texts are a length byte followed
// by the field's maximum number of character positions.
//
//   offset  size  field
//      812    61  TextFilesPath   text, max 60: where the screens are written
//     1258    31  BbsSystemName   text, max 30
//     1374    36  BbsSysopName    text, max 35
//     1490     1  ExcludeSysop    byte, 1 leaves the sysop off the users list
//     1547     1  LogFormat       byte, 0 Opus style, 1 FrontDoor style
//
// These offsets are the BBS's on-disk format and must not change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::core {

inline constexpr std::size_t BBS_CONFIG_RECORD_SIZE = 2162;
inline constexpr std::size_t TEXT_FILES_PATH_OFFSET = 812;
inline constexpr std::size_t TEXT_FILES_PATH_MAX = 60;
inline constexpr std::size_t SYSTEM_NAME_OFFSET = 1258;
inline constexpr std::size_t SYSTEM_NAME_MAX = 30;
inline constexpr std::size_t SYSOP_NAME_OFFSET = 1374;
inline constexpr std::size_t SYSOP_NAME_MAX = 35;
inline constexpr std::size_t EXCLUDE_SYSOP_OFFSET = 1490;
inline constexpr std::size_t LOG_FORMAT_OFFSET = 1547;

// The five fields of a record. A length byte above its field's maximum is
// read as the maximum. TextFilesPath is taken as it stands, without the
// final backslash that ReadBbsConfig supplies.
BbsConfig DecodeBbsConfig(std::span<const char, BBS_CONFIG_RECORD_SIZE> record);

// SystemPath with its final backslash, or for a host path (one that starts
// with "/") its final "/", and "CONFIG.RA".
PathText BbsConfigPath(const RunSettings& settings);

// Reads CONFIG.RA through SystemPath into state.Bbs.
// Refuses with "Unable to find:(path)" when the record is not there; a
// record that is there but short throws platform::IoError.
Outcome ReadBbsConfig(RunState& state, platform::Platform& os);

}  // namespace zorvand::core
