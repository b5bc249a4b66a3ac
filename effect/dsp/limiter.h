// The drive limiter: a ring of the driven magnitude per channel with its running sum, and the
// gain that holds the mean driven level entering the lines at most at 1.
#pragma once

namespace qrv {

// Replaces the cell at pos by the driven magnitude and keeps the sum with it.
inline void pushDriven(float* ring, float& sum, long pos, float driven) {
  sum -= ring[pos];
  ring[pos] = driven;
  sum += ring[pos];
}

// The sum of the live cells, which removes the drift of the running sum.
inline float ringSum(const float* ring, long length) {
  float sum = 0.f;
  for (long i = 0; i < length; ++i) sum += ring[i];
  return sum;
}

// With the mean m = sum / n the level m * gain rises as m * (1 - m/4) up to 1 at m = 2 and
// stays at 1 above; the two branches meet at gain 0.5.
inline float limiterGain(float sum, float n) {
  return sum > 2.f * n ? n / sum : 1.f - sum * (0.25f / n);
}

}  // namespace qrv
