// The source of the random LFO wave's values.
#pragma once

#include "effect/dsp.h"

namespace qrv::seam {

// 31 random bits, of which the top 16 are scaled to -1 .. +1.00003.
class RandomWave {
 public:
  float draw() { return static_cast<float>(noise.next() >> 15) / 32767.f - 1.f; }

 private:
  Noise31 noise;
};

}  // namespace qrv::seam
