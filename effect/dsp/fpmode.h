// The floating-point mode of the signal path, set for one processing call: round to nearest,
// every exception masked, flush-to-zero and denormals-are-zero, so that no stage ever computes
// with subnormal numbers whatever mode the host's thread is in. The caller's mode, status flags
// included, comes back when the guard ends. MXCSR is the SSE control register of both the
// 64-bit and the 32-bit build (whose arithmetic is SSE too).
#pragma once

#include <xmmintrin.h>

namespace qrv {

class ProcessingFpMode {
 public:
  static constexpr unsigned kMode = 0x1f80u     // all exceptions masked, round to nearest
                                    | 0x8000u   // flush-to-zero
                                    | 0x0040u;  // denormals-are-zero

  ProcessingFpMode() : saved(_mm_getcsr()) { _mm_setcsr(kMode); }
  ~ProcessingFpMode() { _mm_setcsr(saved); }
  ProcessingFpMode(const ProcessingFpMode&) = delete;
  ProcessingFpMode& operator=(const ProcessingFpMode&) = delete;

 private:
  unsigned saved;
};

}  // namespace qrv
