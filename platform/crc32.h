// CRC-32 (the polynomial of zip and PNG, reflected, 0xEDB88320), for the
// proof that a staged file is whole and the very file that was staged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tuning.h"

namespace zorvand::platform {

inline constexpr std::uint32_t CRC32_START = 0;

// The CRC-32 of the bytes already summed as `crc` followed by `bytes`;
// Crc32(Crc32(CRC32_START, a), b) == Crc32(CRC32_START, a + b). A history of
// a year is some 25 MB, summed on every run: with the carry-less multiply
// where the processor has it (platform/simd/clmul.h, chosen by that
// feature: platform/tuning.h CrcTuning), sixty-four bytes a step, else
// eight bytes a step ("slicing by eight", its plain form).
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes);

namespace crc32_parts {

// Crc32 in the given form, which CanRun must allow.
std::uint32_t Crc32With(CrcTuning tuning, std::uint32_t crc, std::string_view bytes);

// The same, a byte a step, which the tests compare Crc32 with.
std::uint32_t Crc32Plain(std::uint32_t crc, std::string_view bytes);

// The plain form of the carry-less multiply (platform/simd/clmul.h), eight
// bytes a step: the register (crc and the result not inverted) after size
// bytes from at.
std::uint32_t SliceByEight(std::uint32_t crc, const char* at, std::size_t size);

}  // namespace crc32_parts

}  // namespace zorvand::platform
