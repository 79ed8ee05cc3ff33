// The carry-less multiply form of the CRC-32 (platform/crc32.h), for the
// processors that have PCLMULQDQ, chosen by that feature alone
// (platform/tuning.h CrcTuning). Its plain form is the slicing by eight of
// crc32.cc, and both are compared with the CRC a byte a step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/crc32.h"
#include "platform/tuning.h"

namespace zorvand::platform::clmul {

#if ZORVAND_CLMUL
// The CRC-32 register (crc and the result not inverted) after size bytes
// from at, a whole number of sixteen and at least 64.
ZORVAND_CLMUL_CODE std::uint32_t FoldCrc32(std::uint32_t crc, const char* at, std::size_t size);
#else
// A build without it, where no CrcTuning is CarrylessMultiply: the name
// stands for the plain form.
inline std::uint32_t FoldCrc32(std::uint32_t crc, const char* at, std::size_t size) {
  return crc32_parts::SliceByEight(crc, at, size);
}
#endif

}  // namespace zorvand::platform::clmul
