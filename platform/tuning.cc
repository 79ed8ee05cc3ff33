#include "platform/tuning.h"

namespace zorvand::platform {
namespace {

// The compiler's check asks the processor, and the system, which must
// save the wide registers on a switch of task.
bool ProcessorHasAvx2() {
#if ZORVAND_AVX2
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// Every processor with the carry-less multiply has SSE4.1 too, which the
// fold's last step takes a lane out with; a virtual machine may hide
// either, so both are asked for.
bool ProcessorHasCarrylessMultiply() {
#if ZORVAND_CLMUL
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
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
      return ZORVAND_SSE2 != 0 && ProcessorHasAvx2();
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

bool CanRun(CrcTuning tuning) {
  return tuning == CrcTuning::Plain || ProcessorHasCarrylessMultiply();
}

CrcTuning BestCrcTuning() {
  static const CrcTuning best =
      CanRun(CrcTuning::CarrylessMultiply) ? CrcTuning::CarrylessMultiply : CrcTuning::Plain;
  return best;
}

const char* TuningName(CrcTuning tuning) {
  return tuning == CrcTuning::Plain ? "slicing by eight" : "carry-less multiply";
}

}  // namespace zorvand::platform
