// The LFO: four computed waves from a phase within -pi..pi, the phase advance, and the powers
// of two through which the modulation reaches the cutoff and the delay clock.
#pragma once

#include "effect/dsp.h"

namespace qrv {

// The steps of "Mod LfoWave".
enum LfoWave : long { kSineWave, kSquareWave, kTriangleWave, kSawWave, kRandomWave };

// -sin(phi) from the table of one period. Phases come from stored values that may lie outside
// the wrap; the table index must not.
inline float sineWave(const float* table, int tableSize, float phi) {
  float pos = (phi + kPi) * kSineTableScale;
  if (!(pos >= 0.f)) pos = 0.f;
  if (pos > static_cast<float>(tableSize - 1)) pos = static_cast<float>(tableSize - 1);
  return table[static_cast<int>(pos)];
}

inline float triangleWave(float phi) {
  const float q = phi / kHalfPi;
  if (phi < -kHalfPi) return -2.f - q;
  if (phi > kHalfPi) return 2.f - q;
  return q;
}

// The next value of wave 0 to 3; the square and the saw follow their target through the 30 Hz
// smoother (c, g) so their edges are soft.
inline float lfoStep(long wave, float lfo, float phi, const float* table, int tableSize, float c,
                     float g) {
  switch (wave) {
    case kSineWave:
      return sineWave(table, tableSize, phi);
    case kSquareWave:
      return lfo * c + (phi > 0.f ? 1.f : -1.f) * g;
    case kTriangleWave:
      return triangleWave(phi);
    default:
      return lfo * c + (phi / kPi) * g;
  }
}

inline float advancePhase(float phase, float inc) {
  float p = phase + inc;
  if (p > kPi) p -= kTwoPi;
  return p;
}

}  // namespace qrv
