// Left and right as one two-lane value: an SSE register whose low two lanes hold the channels
// (the upper two repeat them and are never read). A packed add, subtract, multiply or divide
// rounds each lane exactly as the scalar operation does, so a unit written once for float and
// for Lanes (a float operand is taken into every lane) gives both channels' bits at the cost of
// one, as long as the build does not contract or reorder (it never does).
#pragma once

#include <emmintrin.h>

namespace qrv {

// A plain vector type rather than __m128, whose aliasing attribute a template argument would
// drop; the intrinsics take and give either.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes lanes(float left, float right) { return Lanes{left, right, left, right}; }
inline Lanes bothLanes(float v) { return _mm_set1_ps(v); }
inline float leftLane(Lanes v) { return _mm_cvtss_f32(v); }
inline float rightLane(Lanes v) {
  return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
}

// flushed() in each lane.
inline Lanes flushed(Lanes v) {
  const Lanes tiny = bothLanes(1e-18f);
  Lanes t = v + tiny;
  t -= tiny;
  return t;
}

// v < bound ? v : bound, so NaN gives the bound; v > bound ? v : bound. The scalar forms
// "if (!(v <= b)) v = b" and "if (v < b) v = b" give the same bits (they differ only where v
// equals b).
inline Lanes heldBelow(Lanes v, float bound) { return _mm_min_ps(v, bothLanes(bound)); }
inline Lanes heldAbove(Lanes v, float bound) { return _mm_max_ps(v, bothLanes(bound)); }

// The four floats at l and at r as four two-lane values: out[i] holds l[i] and r[i].
inline void transposeIn(const float* l, const float* r, Lanes (&out)[4]) {
  const __m128 a = _mm_loadu_ps(l);
  const __m128 b = _mm_loadu_ps(r);
  const __m128 lo = _mm_unpacklo_ps(a, b);  // l0 r0 l1 r1
  const __m128 hi = _mm_unpackhi_ps(a, b);  // l2 r2 l3 r3
  out[0] = _mm_movelh_ps(lo, lo);
  out[1] = _mm_movehl_ps(lo, lo);
  out[2] = _mm_movelh_ps(hi, hi);
  out[3] = _mm_movehl_ps(hi, hi);
}

// The inverse: l[i] and r[i] from the lanes of v[i].
inline void transposeOut(const Lanes (&v)[4], float* l, float* r) {
  const __m128 lo = _mm_unpacklo_ps(v[0], v[1]);  // l0 l1 r0 r1
  const __m128 hi = _mm_unpacklo_ps(v[2], v[3]);  // l2 l3 r2 r3
  _mm_storeu_ps(l, _mm_movelh_ps(lo, hi));
  _mm_storeu_ps(r, _mm_movehl_ps(hi, lo));
}

}  // namespace qrv
