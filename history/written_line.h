// A line of the history file read the quick way: a line exactly as the run
// writes it for a row whose names are plain printable ASCII, which is nearly
// every line of a history. The reader says no to anything else (quotes,
// other characters, a CR, leading zeros, a name that starts like a formula,
// a name longer than the history holds, a count beyond its largest),
// and such a line is read the full way (history_csv.h) instead: so a line it
// takes is one that ParseHistory reads as a row and FormatHistory writes
// back byte for byte, and the tests and the fuzzer compare the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tuning.h"

namespace zorvand::history {

struct WrittenLine {
  std::string_view DateText;    // ten characters; whether they are a real date is the caller's test
  int DoorPlace = 0;            // 1 to 100
  std::string_view DoorName;    // the field, which is the code page 437 name too
  std::string_view CallerName;  // the same
  std::uint64_t Entries = 0;
  std::uint64_t Visits = 0;
  std::uint64_t Minutes = 0;
  std::size_t End = 0;  // just after the line's LF
};

// Reads the line that starts at `at`. False, with line unspecified, when
// the line is not one the quick way takes.
bool ReadWrittenLine(std::string_view text, std::size_t at, WrittenLine& line);

namespace written_line_parts {

// The first byte in [at, end) that a plain name may not hold (anything but
// printable ASCII, and the comma and the quote), or end, in the form tuning
// chooses (platform/simd/: FindNameStop), which must be one that CanRun.
const char* NameEnd(const char* at, const char* end, platform::Tuning tuning);

}  // namespace written_line_parts

}  // namespace zorvand::history
