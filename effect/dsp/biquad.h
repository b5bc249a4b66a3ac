// Second-order sections and the anti-alias low-pass of the variable delay clock: a Butterworth
// low-pass by the bilinear transform, two identical sections per channel.
#pragma once

#include <cmath>

#include "effect/dsp.h"
#include "effect/dsp/lanes.h"

namespace qrv {

template <typename T>
struct BiquadCoeffsOf {
  T b0{}, b1{}, b2{}, a1{}, a2{};
};
using BiquadCoeffs = BiquadCoeffsOf<float>;
using AliasCoeffs = BiquadCoeffs;

// The coefficients in every lane, taken once rather than at each multiplication.
inline BiquadCoeffsOf<Lanes> inBothLanes(const BiquadCoeffs& k) {
  return {bothLanes(k.b0), bothLanes(k.b1), bothLanes(k.b2), bothLanes(k.a1), bothLanes(k.a2)};
}

// At rates where the corner is at or above half the rate the formula gives no usable low-pass,
// so the corner moves to 0.45 of the rate there (at 28000 Hz and below for 14 kHz).
inline BiquadCoeffs butterworthLowPass(float corner, float sampleRate) {
  if (2.f * corner >= sampleRate) corner = 0.45f * sampleRate;
  const float k = 1.f / std::tan(corner * kPi / sampleRate);
  const float kk = k * k;
  const float sqrt2 = 1.4142135f;
  const float a0 = kk + sqrt2 * k + 1.f;
  BiquadCoeffs c;
  c.b0 = 1.f / a0;
  c.b1 = 2.f / a0;
  c.b2 = 1.f / a0;
  c.a1 = -2.f * (kk - 1.f) / a0;
  c.a2 = (kk - sqrt2 * k + 1.f) / a0;
  return c;
}

template <typename T>
struct BiquadOf {
  T x1{}, x2{}, y1{}, y2{};

  // y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2; the stored y1 optionally flushed.
  template <typename C>
  T step(const BiquadCoeffsOf<C>& k, T x, bool flushState) {
    const T y = k.b0 * x + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = flushState ? flushed(y) : y;
    return y;
  }
};
using Biquad = BiquadOf<float>;
static_assert(sizeof(Biquad) == 4 * sizeof(float));

// The two sections of one channel; the first keeps its output state flushed.
template <typename T>
struct AliasFilterOf {
  BiquadOf<T> section[2];

  template <typename C>
  T step(const BiquadCoeffsOf<C>& k, T x) {
    const T y = section[0].step(k, x, true);
    return section[1].step(k, y, false);
  }
  // Every state at v, as if v had been the input for ever.
  void settle(T v) {
    for (BiquadOf<T>& b : section) b = BiquadOf<T>{v, v, v, v};
  }
};
using AliasFilter = AliasFilterOf<float>;

// Both channels' filters, each lane bit for bit the channel's AliasFilter, to be kept across a
// block: load, step each sample, store. (Loaded and stored around every sample it costs more
// time than two scalar filters, whose recursions run side by side anyway.) The sections share
// the registers, the first's state in the low lanes and the second's in the upper ones: the
// products of the state do not wait for the sample, so one multiplication takes them for both.
struct AliasFilterLanes {
  Lanes x1{}, x2{}, y1{}, y2{};

  void load(const AliasFilter& l, const AliasFilter& r) {
    Lanes first[4], second[4];
    transposeIn(&l.section[0].x1, &r.section[0].x1, first);
    transposeIn(&l.section[1].x1, &r.section[1].x1, second);
    x1 = _mm_movelh_ps(first[0], second[0]);
    x2 = _mm_movelh_ps(first[1], second[1]);
    y1 = _mm_movelh_ps(first[2], second[2]);
    y2 = _mm_movelh_ps(first[3], second[3]);
  }
  void store(AliasFilter& l, AliasFilter& r) const {
    transposeOut({x1, x2, y1, y2}, &l.section[0].x1, &r.section[0].x1);
    transposeOut({_mm_movehl_ps(x1, x1), _mm_movehl_ps(x2, x2), _mm_movehl_ps(y1, y1),
                  _mm_movehl_ps(y2, y2)},
                 &l.section[1].x1, &r.section[1].x1);
  }

  // Each section's sum in the scalar order; the first section's in the low lanes, the second's
  // in the upper ones (the other lanes of each are not used).
  template <typename C>
  Lanes step(const BiquadCoeffsOf<C>& k, Lanes x) {
    const Lanes b1x1 = k.b1 * x1, b2x2 = k.b2 * x2, a1y1 = k.a1 * y1, a2y2 = k.a2 * y2;
    const Lanes first = k.b0 * x + b1x1 + b2x2 - a1y1 - a2y2;
    const Lanes into = _mm_movelh_ps(first, first);
    const Lanes second = k.b0 * into + b1x1 + b2x2 - a1y1 - a2y2;
    x2 = x1;
    x1 = _mm_movelh_ps(x, first);
    y2 = y1;
    y1 = _mm_shuffle_ps(flushed(first), second, _MM_SHUFFLE(3, 2, 1, 0));
    return _mm_movehl_ps(second, second);
  }
  // Every state at v, as if v had been the input for ever.
  void settle(Lanes v) { x1 = x2 = y1 = y2 = v; }
};

}  // namespace qrv
