// The one place that chooses the form of the tuned loops (platform/simd/):
// the few loops that see every byte of the log or of the history (finding
// the line ends, the key search, raising a line, the end of a history
// name, the console's conversion, the CRC-32). Each loop has a plain form,
// written for clarity, that every build holds and that the tests and the
// fuzz targets compare the tuned forms with:
//
//   Plain  portable C++, in every build (platform/simd/plain.h)
//   Sse2   SSE2, which every x86-64 processor has; held when the build
//          targets it (platform/simd/sse2.h)
//   Avx2   AVX2, built on x86-64 beside the others, for the processors
//          that have it: chosen at run time, so that one binary runs
//          everywhere (platform/simd/avx2.h); a loop without an AVX2 form
//          takes its SSE2 one
//
// The CRC-32 has forms of its own, chosen by the processor's own feature,
// the carry-less multiply (PCLMULQDQ, platform/simd/clmul.h), whatever the
// choice above.
//
// Every caller is given a Tuning (or a CrcTuning) and takes the form it
// names, in one way: `if (tuning == Tuning::Avx2) avx2::F(...)`, `else if
// (TakesSse2(tuning)) sse2::F(...)`, else plain::F(...). A run passes
// BestTuning, a test each form that CanRun. A build with the CMake option
// ZORVAND_PORTABLE holds the plain forms only, so that those are built and
// tested on x86-64 too: there the names of the tuned forms stand for the
// plain ones, and CanRun refuses them. The code of a tuned form stands in
// platform/simd/ alone, under "#if ZORVAND_SSE2", "#if ZORVAND_AVX2" or
// "#if ZORVAND_CLMUL", never under the compiler's own macros, so that the
// option reaches every one of them.
#pragma once

#if !defined(ZORVAND_PORTABLE) && defined(__SSE2__)
#define ZORVAND_SSE2 1
#else
#define ZORVAND_SSE2 0
#endif

// The AVX2 and carry-less multiply forms are functions of their own,
// compiled for their instructions by a target attribute (ZORVAND_AVX2_CODE,
// ZORVAND_CLMUL_CODE) while the rest of the program stays at the build's
// baseline.
#if !defined(ZORVAND_PORTABLE) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORVAND_AVX2 1
#define ZORVAND_AVX2_CODE __attribute__((target("avx2")))
#define ZORVAND_CLMUL 1
#define ZORVAND_CLMUL_CODE __attribute__((target("pclmul,sse4.1")))
#else
#define ZORVAND_AVX2 0
#define ZORVAND_AVX2_CODE
#define ZORVAND_CLMUL 0
#define ZORVAND_CLMUL_CODE
#endif

namespace zorvand::platform {

enum class Tuning { Plain, Sse2, Avx2 };
inline constexpr Tuning ALL_TUNINGS[] = {Tuning::Plain, Tuning::Sse2, Tuning::Avx2};

// Whether this build holds the form and this processor can run it.
bool CanRun(Tuning tuning);

// The fastest form that CanRun: what a run uses. Found once, on first use.
Tuning BestTuning();

// Whether a loop with an SSE2 form takes it under tuning (which must
// CanRun): every processor that runs AVX2 runs SSE2.
constexpr bool TakesSse2(Tuning tuning) { return ZORVAND_SSE2 && tuning != Tuning::Plain; }

// A name for the form, for test and benchmark labels: "plain", "sse2",
// "avx2".
const char* TuningName(Tuning tuning);

// The forms of the CRC-32: slicing by eight, or the carry-less multiply.
enum class CrcTuning { Plain, CarrylessMultiply };
inline constexpr CrcTuning ALL_CRC_TUNINGS[] = {CrcTuning::Plain, CrcTuning::CarrylessMultiply};
bool CanRun(CrcTuning tuning);
CrcTuning BestCrcTuning();
const char* TuningName(CrcTuning tuning);

}  // namespace zorvand::platform
