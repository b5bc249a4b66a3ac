// 2 raised to a float power, as std::pow(2.f, x) gives it, at the cost of exp2f rather than
// powf. glibc computes powf(x, y) as exp2(y * log2(x)) in double through the same exp2 step as
// exp2f, and log2(2) comes out exactly 1, so the two return the same bits for every float;
// tests/dsp/pow2_test.cpp checks that on the C library the tests run against.
//
// pow2Lanes and pow2LeftRight give the same bits for several powers at once, two per SSE2
// double operation, by the C library's own kind of method: x = k/32 + r with |r| <= 1/64,
// 2^x = 2^(k/32) * p(r), the cubic p in double and one rounding to float at the end. The test
// checks them for every float in every lane, in both floating-point modes, on both targets.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "effect/dsp/lanes.h"

namespace qrv {

inline float pow2(float x) { return std::exp2(x); }

namespace pow2detail {

// 2^(i/32), each the nearest double (scripts/pow2-constants computes them; the test checks them).
inline constexpr std::uint64_t kPowerBits[32] = {
    0x3ff0000000000000, 0x3ff059b0d3158574, 0x3ff0b5586cf9890f, 0x3ff11301d0125b51,
    0x3ff172b83c7d517b, 0x3ff1d4873168b9aa, 0x3ff2387a6e756238, 0x3ff29e9df51fdee1,
    0x3ff306fe0a31b715, 0x3ff371a7373aa9cb, 0x3ff3dea64c123422, 0x3ff44e086061892d,
    0x3ff4bfdad5362a27, 0x3ff5342b569d4f82, 0x3ff5ab07dd485429, 0x3ff6247eb03a5585,
    0x3ff6a09e667f3bcd, 0x3ff71f75e8ec5f74, 0x3ff7a11473eb0187, 0x3ff82589994cce13,
    0x3ff8ace5422aa0db, 0x3ff93737b0cdc5e5, 0x3ff9c49182a3f090, 0x3ffa5503b23e255d,
    0x3ffae89f995ad3ad, 0x3ffb7f76f2fb5e47, 0x3ffc199bdd85529c, 0x3ffcb720dcef9069,
    0x3ffd5818dcfba487, 0x3ffdfc97337b9b5f, 0x3ffea4afa2a490da, 0x3fff50765b6e4540};

// p(r) = 1 + c1 r + c2 r^2 + c3 r^3, the cubic through 1 at 0 of least relative error to 2^r
// over |r| <= 1/64 (1.69 * 2^-34, by Remez exchange; scripts/pow2-constants).
inline constexpr double kC1 = 0x1.62e42ff0c52d6p-1;
inline constexpr double kC2 = 0x1.ebfce50fac500p-3;
inline constexpr double kC3 = 0x1.c6af84b915487p-5;

// Each power less i << 47, so that adding k << 47 for k = 32 q + i (i = k mod 32) as 64-bit
// integers adds q to the exponent: the entry becomes 2^(k/32). Only k's low 17 bits reach the
// sum, enough for |k| < 4096. Beside them the cubic's coefficients in pairs.
struct Constants {
  alignas(64) double scaled[32];
  alignas(16) double c1[2] = {kC1, kC1}, c2[2] = {kC2, kC2}, c3[2] = {kC3, kC3}, one[2] = {1, 1};
  alignas(16) float times32[4] = {32, 32, 32, 32}, by32[4] = {0x1p-5f, 0x1p-5f, 0x1p-5f, 0x1p-5f};
  constexpr Constants() : scaled{} {
    for (unsigned i = 0; i < 32; ++i)
      scaled[i] = std::bit_cast<double>(kPowerBits[i] - (std::uint64_t{i} << 47));
  }
};
inline constexpr Constants kConstants{};

// The constants through a pointer the compiler cannot see through, so that it takes them as
// memory operands instead of building each pair from a scalar in every call.
inline const Constants* constants() {
  const Constants* c = &kConstants;
  asm("" : "+r"(c));
  return c;
}

// 2^(k/32 + r) in double for the two lanes of r (float) and of k (in the low halves of the
// 64-bit lanes of k64), whose indices k mod 32 are i0 and i1.
inline __m128d twoPowers(const Constants* c, __m128 r, __m128i k64, int i0, int i1) {
  const __m128d rd = _mm_cvtps_pd(r);
  const __m128d t = _mm_loadh_pd(_mm_load_sd(&c->scaled[i0]), &c->scaled[i1]);
  const __m128d s = _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(t), _mm_slli_epi64(k64, 47)));
  const __m128d z = _mm_add_pd(_mm_mul_pd(_mm_load_pd(c->c3), rd), _mm_load_pd(c->c2));
  const __m128d r2 = _mm_mul_pd(rd, rd);
  __m128d y = _mm_add_pd(_mm_mul_pd(_mm_load_pd(c->c1), rd), _mm_load_pd(c->one));
  y = _mm_add_pd(_mm_mul_pd(z, r2), y);
  return _mm_mul_pd(y, s);
}

// The lanes (a bit each of the first `count`) where |x| >= 128 or x is NaN: exp2f's own cases
// (overflow, underflow below the subnormals, infinities, NaN, errno), left to it.
inline int outsideLanes(Lanes x, int count) {
  const __m128i magnitude = _mm_and_si128(_mm_castps_si128(x), _mm_set1_epi32(0x7fffffff));
  const __m128i outside = _mm_cmpgt_epi32(magnitude, _mm_set1_epi32(0x42ffffff));  // 128.f
  return _mm_movemask_ps(_mm_castsi128_ps(outside)) & ((1 << count) - 1);
}

[[gnu::cold, gnu::noinline]] inline Lanes eachByExp2(Lanes x) {
  return Lanes{pow2(x[0]), pow2(x[1]), pow2(x[2]), pow2(x[3])};
}

// k = x * 32 rounded to the nearest integer (ties to even, as the C library's rounding by adding
// 1.5 * 2^47 in double does) and r = x - k/32, both exact in float for |x| < 128.
struct Reduced {
  __m128i k, index;
  __m128 r;
};
inline Reduced reduced(const Constants* c, Lanes x) {
  const __m128i k = _mm_cvtps_epi32(_mm_mul_ps(x, _mm_load_ps(c->times32)));
  const __m128 r = _mm_sub_ps(x, _mm_mul_ps(_mm_cvtepi32_ps(k), _mm_load_ps(c->by32)));
  return {k, _mm_and_si128(k, _mm_set1_epi32(31)), r};
}

}  // namespace pow2detail

// pow2 of each of the four lanes.
inline Lanes pow2Lanes(Lanes x) {
  using namespace pow2detail;
  if (outsideLanes(x, 4)) [[unlikely]]
    return eachByExp2(x);
  const Constants* c = constants();
  const Reduced d = reduced(c, x);
  const __m128d lo = twoPowers(c, d.r, _mm_unpacklo_epi32(d.k, d.k), _mm_extract_epi16(d.index, 0),
                               _mm_extract_epi16(d.index, 2));
  const __m128d hi = twoPowers(c, _mm_movehl_ps(d.r, d.r), _mm_unpackhi_epi32(d.k, d.k),
                               _mm_extract_epi16(d.index, 4), _mm_extract_epi16(d.index, 6));
  return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
}

// pow2 of the left and right lanes, repeated in the upper two as Lanes keeps them.
inline Lanes pow2LeftRight(Lanes x) {
  using namespace pow2detail;
  if (outsideLanes(x, 2)) [[unlikely]]
    return lanes(pow2(x[0]), pow2(x[1]));
  const Constants* c = constants();
  const Reduced d = reduced(c, x);
  const __m128d p = twoPowers(c, d.r, _mm_unpacklo_epi32(d.k, d.k), _mm_extract_epi16(d.index, 0),
                              _mm_extract_epi16(d.index, 2));
  const __m128 f = _mm_cvtpd_ps(p);
  return _mm_movelh_ps(f, f);
}

}  // namespace qrv
