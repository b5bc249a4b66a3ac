// The state-variable filter: its per-sample coefficients and one pass, run twice per sample so
// that it works at twice the sample rate.
#pragma once

#include <cmath>

#include "effect/dsp.h"
#include "effect/dsp/lanes.h"
#include "effect/dsp/sine.h"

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
  k.f = twiceSine(quarter);
  k.q = damping;
  // For 0 <= F <= 0.8, 2/F - F/2 >= 2.1 and the limit is 2 whatever the division rounds to.
  float limit = 2.f;
  if (std::signbit(k.f) || !(k.f <= 0.8f)) {
    limit = static_cast<float>(2.0 / static_cast<double>(k.f) - 0.5 * static_cast<double>(k.f));
    if (limit > 2.f) limit = 2.f;
  }
  if (k.q > limit) k.q = limit;
  return k;
}

inline SvfCoeffs svfCoefficients(float fc, float ceiling, float sampleRate, float resonance) {
  return svfCoefficientsFor(fc, ceiling, sampleRate, svfDamping(resonance));
}

enum SvfType : long { kLowPass = 0, kBandPass = 1, kHighPass = 2 };

// The band state held within +-5 (see SvfStateOf::pass), NaN at +5.
inline constexpr float kBandBound = 5.f;
inline float heldBand(float next) {
  if (!(next <= kBandBound)) next = kBandBound;  // also NaN
  if (next < -kBandBound) next = -kBandBound;
  return next;
}
inline Lanes heldBand(Lanes next) { return heldAbove(heldBelow(next, kBandBound), -kBandBound); }

template <typename T>
struct SvfStateOf {
  T low{}, band{}, high{};

  // One pass; the cubic term on the band state bounds the filter even without damping. As an
  // explicit step the cubic overshoots once the band state passes about 5.2 and then grows
  // without bound (a hot input at full resonance and a high cutoff gets there), so the state is
  // held within +-5, a range that sane levels never reach; NaN recovers the same way.
  T pass(T x, SvfCoeffs k, long type) {
    low = low + k.f * band;
    high = x - k.q * band - low;
    const T b = band;
    band = heldBand(b + k.f * high - 0.075f * (b * b * b));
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
  T twice(T x, SvfCoeffs k, long type, bool flushBand) {
    if (flushBand) band = flushed(band);
    const T first = pass(x, k, type);
    if (flushBand) band = flushed(band);
    const T second = pass(x, k, type);
    return (first + second) * 0.5f;
  }
};
using SvfState = SvfStateOf<float>;

// Both channels' filters, each lane bit for bit the channel's SvfState, to be kept across a
// block: load, run each sample, store. (Loaded and stored around every sample it costs more
// time than two scalar filters, whose recursions run side by side anyway.)
struct SvfLanes : SvfStateOf<Lanes> {
  void load(const SvfState& l, const SvfState& r) {
    low = lanes(l.low, r.low);
    band = lanes(l.band, r.band);
    high = lanes(l.high, r.high);
  }
  void store(SvfState& l, SvfState& r) const {
    l.low = leftLane(low);
    r.low = rightLane(low);
    l.band = leftLane(band);
    r.band = rightLane(band);
    l.high = leftLane(high);
    r.high = rightLane(high);
  }
};

}  // namespace qrv
