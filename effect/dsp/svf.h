// The state-variable filter: its per-sample coefficients and one pass, run twice per sample so
// that it works at twice the sample rate.
#pragma once

#include <cmath>

#include "effect/dsp.h"

namespace qrv {

struct SvfCoeffs {
  float f = 0.f;  // frequency coefficient
  float q = 0.f;  // damping
};

// The damping of a resonance, before the limit the cutoff sets.
inline float svfDamping(float resonance) { return 2.f * (1.f - std::pow(resonance, 0.25f)); }

// fc in Hz, held at the ceiling; w is formed in double and kept as a float, the quarter taken in
// single precision, the sine and the doubling in double. The damping (svfDamping) is limited so
// that the filter stays stable at high cutoffs (2/F is infinite for a cutoff of 0 and is held at
// 2).
inline SvfCoeffs svfCoefficientsFor(float fc, float ceiling, float sampleRate, float damping) {
  if (fc > ceiling) fc = ceiling;
  const auto w =
      static_cast<float>(static_cast<double>(fc) * (kTwoPiD / static_cast<double>(sampleRate)));
  const float quarter = w * 0.25f;
  SvfCoeffs k;
  k.f = static_cast<float>(2.0 * std::sin(static_cast<double>(quarter)));
  k.q = damping;
  float limit = static_cast<float>(2.0 / static_cast<double>(k.f) - 0.5 * static_cast<double>(k.f));
  if (limit > 2.f) limit = 2.f;
  if (k.q > limit) k.q = limit;
  return k;
}

inline SvfCoeffs svfCoefficients(float fc, float ceiling, float sampleRate, float resonance) {
  return svfCoefficientsFor(fc, ceiling, sampleRate, svfDamping(resonance));
}

enum SvfType : long { kLowPass = 0, kBandPass = 1, kHighPass = 2 };

struct SvfState {
  float low = 0.f, band = 0.f, high = 0.f;

  // One pass; the cubic term on the band state bounds the filter even without damping. As an
  // explicit step the cubic overshoots once the band state passes about 5.2 and then grows
  // without bound (a hot input at full resonance and a high cutoff gets there), so the state is
  // held within +-5, a range that sane levels never reach; NaN recovers the same way.
  float pass(float x, SvfCoeffs k, long type) {
    constexpr float kBandBound = 5.f;
    low = low + k.f * band;
    high = x - k.q * band - low;
    const float b = band;
    float next = b + k.f * high - 0.075f * (b * b * b);
    if (!(next <= kBandBound)) next = kBandBound;  // also NaN
    if (next < -kBandBound) next = -kBandBound;
    band = next;
    switch (type) {
      case kLowPass:
        return low;
      case kBandPass:
        return band;
      default:
        return high;
    }
  }

  // Two passes on the same input and the mean of their outputs; the input placement flushes
  // the band state before each.
  float twice(float x, SvfCoeffs k, long type, bool flushBand) {
    if (flushBand) band = flushed(band);
    const float first = pass(x, k, type);
    if (flushBand) band = flushed(band);
    const float second = pass(x, k, type);
    return (first + second) * 0.5f;
  }
};

}  // namespace qrv
