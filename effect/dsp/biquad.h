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
// time than two scalar filters, whose recursions run side by side anyway.)
struct AliasFilterLanes : AliasFilterOf<Lanes> {
  void load(const AliasFilter& l, const AliasFilter& r) {
    for (int i = 0; i < 2; ++i) {
      Lanes v[4];
      transposeIn(&l.section[i].x1, &r.section[i].x1, v);
      section[i] = BiquadOf<Lanes>{v[0], v[1], v[2], v[3]};
    }
  }
  void store(AliasFilter& l, AliasFilter& r) const {
    for (int i = 0; i < 2; ++i) {
      const BiquadOf<Lanes>& b = section[i];
      transposeOut({b.x1, b.x2, b.y1, b.y2}, &l.section[i].x1, &r.section[i].x1);
    }
  }
};

}  // namespace qrv
