// Constants and small helpers shared by the signal-path units (effect/dsp/) and the stages.
#pragma once

#include <cmath>

namespace qrv {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kTwoPi = 6.2831853f;
inline constexpr double kTwoPiD = 6.283185307179586;
inline constexpr double kHalfPiD = 1.5707963267948966;
// One sine period over the 1000 table entries: 999 / 2pi, held as a float.
inline constexpr float kSineTableScale = 158.99579f;

// Adding and subtracting 1e-18 in single precision turns any value far below 1e-18 into exactly
// zero, so decaying states never fall into the slow denormal range. Needs IEEE arithmetic
// (never fast-math), which the build guarantees.
inline float flushed(float v) {
  float t = v + 1e-18f;
  t -= 1e-18f;
  return t;
}

// The largest input magnitude taken as it is (+36 dBFS, far above any sane level). Input beyond
// it is held at it and a non-finite sample counts as silence, so nothing worse ever enters the
// lines, the feedback, the filter, the followers or the reverb; a normal signal passes bit for bit.
inline constexpr float kInputBound = 64.f;

inline float boundedInput(float x) {
  if (std::fabs(x) <= kInputBound) return x;  // false for NaN
  if (std::isfinite(x)) return x > 0.f ? kInputBound : -kInputBound;
  return 0.f;
}

// The value the parameter model takes for a stored value: 0 to 1, NaN as 0. Every working value
// is derived from it, while the store keeps the value as given.
inline float modelValue(float v) {
  if (!(v >= 0.f)) return 0.f;  // also NaN
  return v > 1.f ? 1.f : v;
}

// The noise source of the random LFO wave: PCG32 (O'Neill's permuted congruential generator,
// XSH-RR output), reduced to 31 bits. Fixed start state, never seeded: lock-free and
// allocation-free, unlike the C library's generator.
class Noise31 {
 public:
  unsigned long next() {
    const unsigned long long old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<unsigned int>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<unsigned int>(old >> 59u);
    const unsigned int out = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    return out >> 1;  // 0 .. 2^31 - 1
  }

 private:
  unsigned long long state = 0x853c49e6748fea9bULL;
};

}  // namespace qrv
