// The source of the random LFO wave's values.
#pragma once

#include "effect/dsp.h"

namespace qrv::seam {

// A uniform source of -32767 .. 32767, halved to r in 0 .. 32767 and then taken to 2r / 32767 - 1,
// so every value lies in -1 .. +1 (65534 / 32767 is exactly 2).
class RandomWave {
 public:
  float draw() {
    const long r = (random16() + 32767) / 2;
    return static_cast<float>(2 * r) / 32767.f - 1.f;
  }

 private:
  long random16() { return static_cast<long>(noise.next() % 65535u) - 32767; }
  Noise31 noise;
};

}  // namespace qrv::seam
