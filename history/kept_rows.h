// The rows of a held tail (history_tail.h) that a run keeps as they stand,
// read for the lists: each line must be exactly as the run writes it and
// the rows strictly in order, or the file is not the one the run left and
// is read whole instead. A month of a large history is hundreds of
// thousands of lines, read on every run: the bytes are split at line
// starts into pieces of at least minPiece bytes, read on helper threads as
// the log's windows are, each piece summed on its own and the sums joined
// in the order of the file, so that they are exactly those of reading the
// lines in turn.
#pragma once

#include <cstdint>

#include "history/history_tail.h"
#include "history/period_sums.h"

namespace zorvand::history {

inline constexpr std::uint64_t KEPT_PIECE_MIN = 512 * 1024;

// Reads the lines of held from `from` to `to` (line starts), adding those
// dated listsFrom or later to lists, on up to `helpers` threads besides
// the caller's. False when a line is not as the run writes it or the rows
// are not strictly in order; lists then hold an unspecified piece.
bool SumKeptRows(const HeldTail& held, std::uint64_t from, std::uint64_t to, std::int64_t listsFrom,
                 ListSums& lists, unsigned helpers, std::uint64_t minPiece = KEPT_PIECE_MIN);

}  // namespace zorvand::history
