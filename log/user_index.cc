/*
 * Keeps a hash table from each name to its lowest slot, a chain through the slots that share the
 * name, and the lowest free slot. The constructor enters the named slots; after that a credit
 * either walks one chain or fills the free slot, enters it and moves on to the next free one.
 */
#include "log/user_index.h"

#include <cstdint>

#include "core/whole_number.h"

namespace zorvand::log {
namespace {

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

UserIndex::UserIndex(core::UserTable& users) : users_(users) {
  for (int slot = 1; slot <= core::MAX_USERS; ++slot) {
    if (!users_[slot].Name.Empty()) Insert(slot);
  }
  SkipToFreeSlot();
}

// The bucket that holds name, or the empty bucket where it would go.
int UserIndex::Bucket(std::string_view name) const {
  // Collisions go to the next bucket, wrapping at the end. The search ends because there are more
  // buckets than slots, so an empty one is left.
  int bucket = static_cast<int>(NameHash(name) & (BUCKETS - 1));
  while (firstWithName_[bucket] != NONE && users_[firstWithName_[bucket]].Name.View() != name) {
    bucket = (bucket + 1) & (BUCKETS - 1);
  }
  return bucket;
}

// Slots are inserted in rising order, so each chain runs upward.
void UserIndex::Insert(int slot) {
  std::int16_t& first = firstWithName_[Bucket(users_[slot].Name.View())];
  auto number = static_cast<std::int16_t>(slot);
  nextWithName_[slot] = NONE;
  if (first == NONE) {
    first = number;
  } else {
    // The tail is kept under the chain's first slot, so appending needs no walk: for slots 3, 9
    // and 12, next[3] is 9, next[9] is 12 and last[3] is 12.
    nextWithName_[lastWithName_[first]] = number;
  }
  lastWithName_[first] = number;
}

void UserIndex::SkipToFreeSlot() {
  while (freeSlot_ <= core::MAX_USERS && !users_[freeSlot_].Name.Empty()) ++freeSlot_;
}

bool UserIndex::CreditCaller(std::string_view name) {
  int first = firstWithName_[Bucket(name)];
  if (first != NONE) {
    for (int slot = first; slot != NONE; slot = nextWithName_[slot]) {
      users_[slot].Uses = core::SaturatingAdd16(users_[slot].Uses, 1);
    }
    return true;
  }
  if (freeSlot_ > core::MAX_USERS) return false;
  users_[freeSlot_].Name = name;
  users_[freeSlot_].Uses = 1;
  // The name must already be in the slot, because Insert hashes it from there.
  Insert(freeSlot_);
  SkipToFreeSlot();
  return true;
}

}  // namespace zorvand::log
