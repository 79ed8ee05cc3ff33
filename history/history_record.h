// ZORVHIST.CSV as the last run left it, as the state file keeps it
// (core/state_file.h, its HistoryPlace): which file it is (device and
// inode), its size, its time of modification and the CRC-32 of its last
// 64 KiB, and the door names that run gave its rows (the CRC-32 of every
// keyed place's name). A file that is as recorded is in the run's own
// form, in order, and every line of a keyed door carries that door's
// name, so a run reads only its last days and cuts it where its own days
// begin (history_file.h); any other file is read whole.
//
// The record is never needed: one that is missing, fails the state file's
// proof or names another file only makes the next run read the history
// whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/run_state.h"
#include "core/state_file.h"
#include "platform/platform.h"

namespace zorvand::history {

// The last bytes of the file whose CRC-32 the record holds.
inline constexpr std::size_t HISTORY_CHECKED_MAX = 64 * 1024;

// The state file's record of the history as a run left it: the entry of
// "ZORVHIST.CSV". It is taken whatever the moment of the run that wrote it:
// unlike the place of a log, which must belong to the statistics it was
// counted into, it says only whether the file that stands there is the one
// that run left, which the file itself then proves.
std::optional<core::HistoryPlace> RecordedHistory(const core::StateRecord& state);

// Whether file, as it stands, is the file the record describes: the same
// device, inode, size and time of modification, and its last CheckedLength
// bytes, which are placed in lastBytes, of the same CRC-32. A failed read
// throws IoError.
bool IsAsRecorded(const core::HistoryPlace& record, platform::InputFile& file,
                  std::string& lastBytes);

// The record of a file of that status whose last bytes are lastBytes, with
// these door names, written by the run of that moment.
core::HistoryPlace RecordOf(std::string_view path, const platform::FileStatus& status,
                            std::string_view lastBytes, std::uint32_t doorNames,
                            const core::StampText& moment);

// The CRC-32 of the names the run gives the rows of its doors: each place
// that has a key, and its name as the history holds it; each door by its
// Place, in whatever order the table holds them.
std::uint32_t DoorNamesChecksum(const core::DoorTable& doors);

}  // namespace zorvand::history
