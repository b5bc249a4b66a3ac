// The LFO: four computed waves from a phase within -pi..pi, the phase advance, and the powers
// of two through which the modulation reaches the cutoff and the delay clock.
#pragma once

#include "effect/dsp.h"
#include "effect/dsp/lanes.h"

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

// The forms above for phases and values in lanes, each lane with the scalar form's bits.

inline Lanes sineWave(const float* table, int tableSize, Lanes phi) {
  Lanes pos = (phi + kPi) * kSineTableScale;
  pos = heldAbove(pos, 0.f);  // NaN too; -0 and +0 give the same index
  pos = heldBelow(pos, static_cast<float>(tableSize - 1));
  const __m128i index = _mm_cvttps_epi32(pos);
  return lanes(table[_mm_cvtsi128_si32(index)],
               table[_mm_cvtsi128_si32(_mm_shuffle_epi32(index, _MM_SHUFFLE(1, 1, 1, 1)))]);
}

inline Lanes choose(Lanes mask, Lanes yes, Lanes no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

inline Lanes triangleWave(Lanes phi) {
  const Lanes q = phi / kHalfPi;
  const Lanes below = _mm_cmplt_ps(phi, bothLanes(-kHalfPi));
  const Lanes above = _mm_cmpgt_ps(phi, bothLanes(kHalfPi));
  return choose(below, -2.f - q, choose(above, 2.f - q, q));
}

inline Lanes lfoStep(long wave, Lanes lfo, Lanes phi, const float* table, int tableSize, float c,
                     float g) {
  switch (wave) {
    case kSineWave:
      return sineWave(table, tableSize, phi);
    case kSquareWave:
      return lfo * c +
             choose(_mm_cmpgt_ps(phi, _mm_setzero_ps()), bothLanes(1.f), bothLanes(-1.f)) * g;
    case kTriangleWave:
      return triangleWave(phi);
    default:
      return lfo * c + (phi / kPi) * g;
  }
}

inline Lanes advancePhase(Lanes phase, float inc) {
  const Lanes p = phase + inc;
  return p - _mm_and_ps(_mm_cmpgt_ps(p, bothLanes(kPi)), bothLanes(kTwoPi));
}

}  // namespace qrv
