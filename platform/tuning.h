// The tuned forms of the few loops that see every byte of the log (finding
// the line ends, the key search, raising a line, the console's conversion)
// and the one place that chooses among them. Each loop has a plain form,
// written for clarity, that every build holds and that the tests and the
// fuzz targets compare the tuned forms with:
//
//   Plain  portable C++, in every build
//   Sse2   SSE2, which every x86-64 processor has; held when the build
//          targets it
//   Avx2   AVX2 (and the carry-less multiply, PCLMULQDQ, that every AVX2
//          processor has), built on x86-64 beside the others, for the
//          processors that have it: chosen at run time, so that one binary
//          runs everywhere
//
// A build with the CMake option ZORVAND_PORTABLE holds the plain forms only,
// so that those are built and tested on x86-64 too. The code of a tuned form
// stands under "#if ZORVAND_SSE2" or "#if ZORVAND_AVX2", never under the
// compiler's own macros, so that the option reaches every one of them.
#pragma once

#if !defined(ZORVAND_PORTABLE) && defined(__SSE2__)
#define ZORVAND_SSE2 1
#else
#define ZORVAND_SSE2 0
#endif

// The AVX2 forms are functions of their own, compiled for AVX2 by a
// target attribute (ZORVAND_AVX2_CODE) while the rest of the program stays
// at the build's baseline.
#if !defined(ZORVAND_PORTABLE) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORVAND_AVX2 1
#define ZORVAND_AVX2_CODE __attribute__((target("avx2,pclmul")))
#else
#define ZORVAND_AVX2 0
#endif

namespace zorvand::platform {

enum class Tuning { Plain, Sse2, Avx2 };
inline constexpr Tuning ALL_TUNINGS[] = {Tuning::Plain, Tuning::Sse2, Tuning::Avx2};

// Whether this build holds the form and this processor can run it.
bool CanRun(Tuning tuning);

// The fastest form that CanRun: what a run uses. Found once, on first use.
Tuning BestTuning();

// A name for the form, for test and benchmark labels: "plain", "sse2",
// "avx2".
const char* TuningName(Tuning tuning);

}  // namespace zorvand::platform
