// The state file, ZORVLAST.DAT in the run directory: what a run leaves for
// the next about the files it read and wrote, so that the next one reads
// only what came since. For each log, where the run stopped reading and
// what it had carried to there (log/resume_point.h); with the daily
// history, ZORVHIST.CSV as the run left it. Every entry names its file by
// its path as the run names it (a log of the command line too) and says
// which file stood there (its device and inode), so that a file rotated,
// replaced or cut is read whole, as a run without this file reads it.
//
// The file is the system's own, written in the commit of the statistics
// after every other file of it is in place (store/stats_files.h), and
// never needed: a file that is missing, or that fails its proof (the
// signature, the version, the lengths, the CRC-32 at the end), is removed
// and every file read whole. It is not listed in the commit record, whose
// proof stops every run when a listed file fails it. Each entry holds the
// moment of the run that wrote it, and a run uses it only when its own
// last-run stamp is that moment or later: so a state file older than the
// statistics (a run cut short after its statistics were in place) makes the
// next run read from an earlier place, and one newer (an older ZORVAND.DAT
// put back) makes it read whole.
//
// The layout is on disk and must not change; every number little-endian:
//
//   offset  size  field
//        0     8  "ZORVLAST"
//        8     2  format version, STATE_FILE_VERSION
//       10     2  number of entries
//       12        the entries, each: its kind (1 byte), the size of its
//                 body (2 bytes), the body
//    end-4     4  CRC-32 of every byte before it
//
// A log (kind 1), STATE_LOG_BODY_SIZE bytes and its path:
//        0     2  length n of the path, 1 to STATE_PATH_MAX
//        2     n  the path, as the run names it
//   then, from the end of the path:
//        0     8  device of the file
//        8     8  inode of the file
//       16     8  size: the bytes the run read
//       24     8  the resume point: where the next run starts reading
//       32     8  lines before the resume point
//       40     8  lines before the first dated line; the number above when
//                 none is dated before the resume point
//       48     1  the style the lines were dated in: 0 Opus, 1 FrontDoor
//       49     6  FrontDoor: the date carried to the resume point, YYMMDD as
//                 the stamp takes it; six zero bytes for none
//       55     8  FrontDoor: columns 3-10 of the last entry since its
//                 header, as read; eight zero bytes for none
//       63     4  bytes checked: the length of the stretch just before the
//                 resume point that the CRC-32 below covers
//       67     4  CRC-32 of those bytes
//       71    12  the moment of the run: YYMMDDHHMMSS, as its last-run stamp
//
// The history file (kind 2), STATE_HISTORY_BODY_SIZE bytes and its path:
//        0     2  length n of the path, 1 to STATE_PATH_MAX
//        2     n  the path, as the run names it
//   then, from the end of the path:
//        0     8  device of the file
//        8     8  inode of the file
//       16     8  its size as the run left it
//       24     8  its time of modification, seconds since 1970 (signed)
//       32     4  and nanoseconds
//       36     4  bytes checked: its last bytes, up to 64 KiB, that the
//                 CRC-32 below covers
//       40     4  CRC-32 of those bytes
//       44     4  CRC-32 of the door names its rows carry: the names the
//                 run that left it gave the doors it keys
//       48    12  the moment of the run: YYMMDDHHMMSS
//
// A kind this version does not know is passed over, so that a later one
// may add kinds; a run of this version writes only its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_text.h"
#include "platform/platform.h"

namespace zorvand::core {

inline constexpr std::string_view STATE_FILE = "ZORVLAST.DAT";
inline constexpr std::string_view STATE_FILE_SIGNATURE = "ZORVLAST";
inline constexpr std::uint16_t STATE_FILE_VERSION = 1;
inline constexpr std::size_t STATE_HEADER_SIZE = 8 + 2 + 2;
inline constexpr std::size_t STATE_ENTRY_HEAD_SIZE = 1 + 2;
inline constexpr std::size_t STATE_CHECKSUM_SIZE = 4;
inline constexpr std::uint8_t STATE_LOG_ENTRY = 1;
inline constexpr std::uint8_t STATE_HISTORY_ENTRY = 2;
// The longest path an entry holds: a log named by a longer one has no
// entry, and is read whole on every run.
inline constexpr std::size_t STATE_PATH_MAX = 1024;
inline constexpr std::size_t STATE_LOG_BODY_SIZE =
    2 + 8 + 8 + 8 + 8 + 8 + 8 + 1 + 6 + 8 + 4 + 4 + 12;
inline constexpr std::size_t STATE_HISTORY_BODY_SIZE = 2 + 8 + 8 + 8 + 8 + 4 + 4 + 4 + 4 + 12;
static_assert(STATE_LOG_BODY_SIZE == 85 && STATE_HISTORY_BODY_SIZE == 62);
// The most log entries a file holds: this run's logs, and those of runs
// before that this one did not read, the most recent first.
inline constexpr std::size_t STATE_LOGS_MAX = 64;
// Larger than any state file this version writes.
inline constexpr std::size_t STATE_FILE_MAX =
    STATE_HEADER_SIZE +
    (STATE_LOGS_MAX + 1) * (STATE_ENTRY_HEAD_SIZE + STATE_LOG_BODY_SIZE + STATE_PATH_MAX) +
    STATE_CHECKSUM_SIZE;

// The moment of a run as its last-run stamp holds it: LastRunDate followed
// by LastRunTime.
using StampText = ShortText<12>;

// Where a run stopped in one log, and what the next run needs to go on
// from there as if it had read the log whole (log/resume_point.h).
struct LogPlace {
  std::string Path;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::uint64_t ResumeAt = 0;
  std::uint64_t LinesBefore = 0;
  std::uint64_t LinesBeforeDated = 0;
  std::uint8_t Style = 0;
  std::array<char, 6> CarriedDate{};
  std::array<char, 8> CarriedClock{};
  std::uint32_t CheckedLength = 0;
  std::uint32_t Checksum = 0;
  StampText Moment;

  bool operator==(const LogPlace&) const = default;
};

// ZORVHIST.CSV as a run left it.
struct HistoryPlace {
  std::string Path;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::int64_t ModifiedSeconds = 0;
  std::uint32_t ModifiedNanoseconds = 0;
  std::uint32_t CheckedLength = 0;
  std::uint32_t Checksum = 0;
  std::uint32_t DoorNames = 0;
  StampText Moment;

  bool operator==(const HistoryPlace&) const = default;
};

struct StateRecord {
  std::vector<LogPlace> Logs;
  std::optional<HistoryPlace> History;

  // The entry of the log at path, as the run names it, or null.
  const LogPlace* LogAt(std::string_view path) const;
  bool operator==(const StateRecord&) const = default;
};

// The file's bytes. An entry whose path is empty or longer than
// STATE_PATH_MAX is left out, as are the logs after the first
// STATE_LOGS_MAX.
std::string EncodeStateFile(const StateRecord& record);

// The record, or nothing unless bytes are exactly a file that
// EncodeStateFile could have written (with entries of unknown kinds
// besides, passed over): a cut, an extra byte or a changed one is refused.
std::optional<StateRecord> DecodeStateFile(std::string_view bytes);

// What stands at STATE_FILE, read without changing anything, so that a
// reader that changes nothing can show it.
struct StateFileFinding {
  enum class Verdict {
    None,    // no file there
    Failed,  // a file that fails its proof, or that cannot be read
    Proven,
  };
  Verdict Found = Verdict::None;
  StateRecord Record;  // with Proven
};
StateFileFinding ReadStateFile(platform::Platform& os, std::string_view path = STATE_FILE);

// What a run starts from: the record at STATE_FILE; a file that fails its
// proof is removed, and an empty record returned (every file is then read
// whole). Never throws for the file's sake.
StateRecord TakeStateFile(platform::Platform& os);

// Writes the record under STATE_FILE's temporary name and renames it into
// place. A failure throws IoError and leaves the file that stood there.
void WriteStateFile(platform::Platform& os, const StateRecord& record);

}  // namespace zorvand::core
