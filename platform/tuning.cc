#include "platform/tuning.h"

namespace zorvand::platform {
namespace {

bool ProcessorHasAvx2() {
#if ZORVAND_AVX2
  // The compiler's check asks the processor, and the system, which must
  // save the wide registers on a switch of task. The carry-less multiply
  // (the CRC-32 of platform/crc32.h) comes with every AVX2 processor made,
  // but is asked for too, as a virtual machine may hide either.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
#else
  return false;
#endif
}

}  // namespace

bool CanRun(Tuning tuning) {
  switch (tuning) {
    case Tuning::Plain:
      return true;
    case Tuning::Sse2:
      return ZORVAND_SSE2 != 0;
    case Tuning::Avx2:
      return ProcessorHasAvx2();
  }
  return false;
}

Tuning BestTuning() {
  static const Tuning best = CanRun(Tuning::Avx2)   ? Tuning::Avx2
                             : CanRun(Tuning::Sse2) ? Tuning::Sse2
                                                    : Tuning::Plain;
  return best;
}

const char* TuningName(Tuning tuning) {
  switch (tuning) {
    case Tuning::Plain:
      return "plain";
    case Tuning::Sse2:
      return "sse2";
    case Tuning::Avx2:
      return "avx2";
  }
  return "?";
}

}  // namespace zorvand::platform
