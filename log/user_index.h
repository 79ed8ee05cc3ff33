// Finds callers in the UserTable by name during a scan, so that a credit
// costs a hash look-up instead of a walk over all 1000 slots. Built once per
// scan; while it is in use, names in the table change only through it.
//
// A name may stand in several slots (a user statistics file can hold it
// twice): every slot with an equal name is credited, as a walk would. A new
// caller goes into the lowest-numbered free slot, wherever the free slots are.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/run_state.h"

namespace zorvand::log {

class UserIndex {
 public:
  explicit UserIndex(core::UserTable& users);

  // Adds one use (stopping at 32767) to every slot whose Name equals name
  // exactly. When there is none, the lowest-numbered slot with an empty Name
  // gets name and 1 use. Returns the lowest slot that holds name afterwards,
  // or 0, changing nothing, when name is in no slot and no slot is free.
  // name must not be empty and holds at most 40 characters.
  int CreditCallerAt(std::string_view name);

  // Adds one use (stopping at 32767) to firstSlot and every later slot with
  // the same name: what CreditCallerAt does again for a name it returned
  // firstSlot for, without finding it again.
  void CreditSlotsFrom(int firstSlot);

 private:
  static constexpr int BUCKETS = 2048;  // a power of two, above twice MAX_USERS
  static constexpr std::int16_t NONE = 0;

  int Bucket(std::string_view name) const;
  void Insert(int slot);
  void SkipToFreeSlot();

  core::UserTable& users_;
  std::array<std::int16_t, BUCKETS> firstWithName_{};  // lowest slot of each name
  // Slot numbers from 1; [0] unused. The next slot with the same name, and
  // the last one of each name's chain (kept for its first slot).
  std::array<std::int16_t, core::MAX_USERS + 1> nextWithName_{};
  std::array<std::int16_t, core::MAX_USERS + 1> lastWithName_{};
  int freeSlot_ = 1;  // lowest free slot, or MAX_USERS + 1 when full
};

}  // namespace zorvand::log
