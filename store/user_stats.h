// The user statistics file ZORVIST.DAT: a text file of five-line entries,
// one per caller, in the order of the user table (slot 1 first, the
// placeholder "DUMMY" that the initialisation writes):
//
//   ANN WALKER      the name, at most 40 characters
//   12              uses, signed decimal
//   261220          Since, YYMMDD
//   (empty)
//   (empty)
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"
#include "store/stats_files.h"

namespace zorvand::store {

// Fills the user table from slot 1 in file order. Refuses when the file
// holds more entries than the table has slots (no caller may be dropped
// silently). A count line whose first word is not a decimal number throws
// IoError DOS_INVALID_NUMBER.
core::Outcome LoadUserStats(core::RunState& state, platform::Platform& os);

// Reads one count line: blanks skipped, then a signed decimal first word;
// the rest of the line is ignored. An empty line reads as 0; a count outside
// the 16-bit range as the nearest end of it. Nothing for a line that is not
// a number.
std::optional<std::int16_t> ReadCountLine(std::string_view line);

// Whether the bytes of a ZORVIST.DAT hold nothing that a normal run has
// counted: every entry's count, read as LoadUserStats reads it, is 0 (the
// placeholder's is); an empty file too. A count that is not a number is
// not known to be 0.
bool UserFileCountsNothing(std::string_view bytes);

// Writes every slot with a name, in slot order, into pending.Files, to be
// put in place with the door file; a slot without a Since gets the day of
// the run's clock (core::RunClockOf).
void SaveUserStats(core::RunState& state, platform::Platform& os, PendingStats& pending);

}  // namespace zorvand::store
