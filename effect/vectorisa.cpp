#include "effect/vectorisa.h"

#include <atomic>

namespace qrv {

namespace {

// The compiler's checks include the system's support for the wider registers' state. AVX-512
// only from the generation that adds VBMI2: the first processors with AVX-512 lower the core's
// clock for a while after any 512-bit instruction, and the copies of the block's state use some.
VectorIsa detect() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vbmi2"))
    return VectorIsa::kAvx512;
  if (__builtin_cpu_supports("avx2")) return VectorIsa::kAvx2;
  return VectorIsa::kSse2;
}

// Both at load, so the audio threads never run the detection or a guarded first use; a
// reader that came before would find zero, the baseline.
const VectorIsa widest = detect();
// Read by the audio threads of every instance, written only by tests.
std::atomic<int> inUse{static_cast<int>(widest)};

}  // namespace

VectorIsa widestVectorIsa() { return widest; }

VectorIsa vectorIsa() { return static_cast<VectorIsa>(inUse.load(std::memory_order_relaxed)); }

bool useVectorIsa(VectorIsa isa) {
  if (static_cast<int>(isa) < 0 || static_cast<int>(isa) > static_cast<int>(widestVectorIsa()))
    return false;
  inUse.store(static_cast<int>(isa), std::memory_order_relaxed);
  return true;
}

const char* vectorIsaName(VectorIsa isa) {
  switch (isa) {
    case VectorIsa::kSse2:
      return "SSE2";
    case VectorIsa::kAvx2:
      return "AVX2";
    case VectorIsa::kAvx512:
      return "AVX-512";
    case VectorIsa::kCount:
      break;
  }
  return "?";
}

}  // namespace qrv
