/*
 * Runs the mask loop that tuning selects, then trims a partial last block.
 */
#include "platform/line_ends.h"

#include "platform/simd/avx2.h"
#include "platform/simd/sse2.h"

namespace zorvand::platform {

void LineEndMasks(const char* text, std::size_t size, std::uint64_t* masks, Tuning tuning) {
  if (size == 0) return;
  if (tuning == Tuning::Avx2) {
    avx2::LineEndMasks(text, size, masks);
  } else if (TakesSse2(tuning)) {
    sse2::LineEndMasks(text, size, masks);
  } else {
    plain::LineEndMasks(text, size, masks);
  }
  // The bytes from size on are no line ends.
  std::size_t inLast = size % LINE_END_BLOCK;
  // With size 70, inLast is 6 and masks[1] keeps bits 0 to 5; a full last block has nothing to
  // trim.
  if (inLast != 0) masks[size / LINE_END_BLOCK] &= (std::uint64_t{1} << inLast) - 1;
}

}  // namespace zorvand::platform
