/*
 * Finds the row of a day, door place and caller by hashing the key and stepping from slot to slot
 * until the row or a free slot is met. A key not found gets a new row at the end of the caller's
 * vector and a slot that holds its number. Slots hold row numbers, not pointers, so the vector may
 * move its rows as it grows; but rows added, moved or removed by other means leave the index out
 * of step.
 */
#include "history/history_row_index.h"

#include <functional>
#include <string>

namespace zorvand::history {
namespace {

// Must be a power of two: slots are picked with size minus one as a mask, and doubling keeps it
// so.
constexpr std::size_t FIRST_SLOTS = 1024;

HistoryRowKey KeyOfRow(const core::HistoryRow& row) {
  return {row.Date, row.DoorPlace, row.CallerName};
}

// Leaves room for one more row at half full: 511 rows fit in 1024 slots, 512 need 2048.
std::size_t SlotsFor(std::size_t rows) {
  std::size_t slots = FIRST_SLOTS;
  while (slots / 2 < rows + 1) slots *= 2;
  return slots;
}

}  // namespace

std::uint32_t HistoryRowIndex::HashOf(const HistoryRowKey& key) {
  // The day and the place fit in one word; the caller's name is mixed in,
  // and the high bits folded down, as the table's place takes the low bits.
  std::uint64_t dayAndPlace = static_cast<std::uint64_t>(key.Date.Year) * 10000 +
                              static_cast<std::uint64_t>(key.Date.Month) * 100 +
                              static_cast<std::uint64_t>(key.Date.Day);
  // A place up to 100 fits below 128, so day and place do not overlap: 2026-12-14 at place 1 gives
  // 20261214 * 128 + 1.
  dayAndPlace = dayAndPlace * 128 + static_cast<std::uint64_t>(key.DoorPlace);
  std::uint64_t hash =
      std::hash<std::string_view>{}(key.CallerName) ^ (dayAndPlace * 0x9E3779B97F4A7C15ull);
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  hash ^= hash >> 32;
  return static_cast<std::uint32_t>(hash);
}

HistoryRowIndex::HistoryRowIndex(std::vector<core::HistoryRow>& rows)
    : rows_(rows), slots_(SlotsFor(rows.size())) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    HistoryRowKey key = KeyOfRow(rows[row]);
    std::uint32_t hash = HashOf(key);
    std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    bool known = false;
    for (; slots_[at].RowPlusOne != 0; at = (at + 1) & mask) {
      if (slots_[at].Hash == hash && IsRowOf(key, slots_[at].RowPlusOne)) known = true;
    }
    // Of rows that share a key, the first stays the one found.
    if (!known) Place(hash, static_cast<std::uint32_t>(row + 1));
  }
}

bool HistoryRowIndex::IsRowOf(const HistoryRowKey& key, std::uint32_t rowPlusOne) const {
  const core::HistoryRow& row = rows_[rowPlusOne - 1];
  return row.Date == key.Date && row.DoorPlace == key.DoorPlace &&
         std::string_view(row.CallerName) == key.CallerName;
}

// Does not look for the key, so the caller must know it is absent. Without a free slot the search
// would never end.
void HistoryRowIndex::Place(std::uint32_t hash, std::uint32_t rowPlusOne) {
  std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].RowPlusOne != 0) at = (at + 1) & mask;
  slots_[at] = Slot{hash, rowPlusOne};
  ++used_;
}

void HistoryRowIndex::GrowIfHalfFull() {
  if (used_ + 1 <= slots_.size() / 2) return;
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  // Place counts every row again. The stored hashes spare reading the rows, and as their keys
  // differ, the order of placing does not matter.
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.RowPlusOne != 0) Place(slot.Hash, slot.RowPlusOne);
  }
}

std::size_t HistoryRowIndex::RowFor(const HistoryRowKey& key, std::string_view doorName) {
  const std::uint32_t hash = HashOf(key);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask; slots_[at].RowPlusOne != 0; at = (at + 1) & mask) {
    if (slots_[at].Hash == hash && IsRowOf(key, slots_[at].RowPlusOne)) {
      return slots_[at].RowPlusOne - 1;
    }
  }
  rows_.push_back(core::HistoryRow{.Date = key.Date,
                                   .DoorPlace = key.DoorPlace,
                                   .DoorName = std::string(doorName),
                                   .CallerName = std::string(key.CallerName),
                                   .Entries = 0,
                                   .Visits = 0,
                                   .Minutes = 0});
  // Growing comes before placing, as it changes which slot the hash leads to; Place works out the
  // mask anew.
  GrowIfHalfFull();
  // The row is already appended, so the size is its number plus one.
  Place(hash, static_cast<std::uint32_t>(rows_.size()));
  return rows_.size() - 1;
}

}  // namespace zorvand::history
