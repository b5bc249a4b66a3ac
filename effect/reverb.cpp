#include "effect/reverb.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qrv {

namespace {

enum Line : int { kA0, kA1, kA2, kA3, kA4, kA5, kB0, kB1, kB2, kB3, kB4, kB5, kC0, kC1, kC2, kC3 };

// Delay constants per line; times the tap scale they give the delay in samples.
constexpr double kSpringFactors[Reverb::kLines] = {
    // A0 to A5
    0.5 * 32767, 0.5 * 32767, 0.5 * 39513.06570839413, 0.5 * 39513.06570839413,
    0.5 * 47647.92275589291, 0.5 * 47647.92275589291,
    // B0 to B5
    515.4478875, 515.4478875, 427.4463375, 427.4463375, 389.250225, 389.250225,
    // C0 to C3
    2606.01705, 2568.42495, 2129.11335, 2160.07155};
// The plate leaves group A alone.
constexpr double kPlateFactors[Reverb::kLines] = {
    // A0 to A5
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    // B0 to B5
    0.5 * 3182331.04, 0.5 * 2662541.5656, 0.5 * 3295698.3066000002, 0.5 * 2506079.1406,
    0.5 * 3064032.3399, 0.5 * 2924267.9781,
    // C0 to C3
    0.75 * 417287.745, 0.75 * 156341.1871, 0.75 * 304978.8525, 0.75 * 117807.1951};

// Lines 2k and 2k+1 alternate in pair block k, so a pair's values at one position are one
// 8-byte load or store. Floats from one pair block's start to the next: the gap of one cache
// line keeps the eight write positions, which move together, out of each other's cache sets.
constexpr std::ptrdiff_t pairStride(std::int32_t mask) {
  return 2 * (static_cast<std::ptrdiff_t>(mask) + 1) + 16;
}

constexpr std::size_t storageSize(std::int32_t mask) {
  return static_cast<std::size_t>(Reverb::kLines / 2 * pairStride(mask));
}

// Where line i's value at position 0 sits.
constexpr std::ptrdiff_t lineOffset(int i, std::ptrdiff_t stride) { return i / 2 * stride + i % 2; }

// The spring's A and B pairs have one delay each, so each pair is read at its even line's
// position, side by side.
template <bool kPlateType>
constexpr int positionOf(int i) {
  return kPlateType || i >= kC0 ? i : i & ~1;
}
static_assert(kSpringFactors[kA0] == kSpringFactors[kA1] &&
              kSpringFactors[kA2] == kSpringFactors[kA3] &&
              kSpringFactors[kA4] == kSpringFactors[kA5] &&
              kSpringFactors[kB0] == kSpringFactors[kB1] &&
              kSpringFactors[kB2] == kSpringFactors[kB3] &&
              kSpringFactors[kB4] == kSpringFactors[kB5]);

constexpr double kSpringDiffusion = 0.7071;
constexpr double kSpringLevel = 0.1625;
constexpr double kPlateLevel = 0.3;

// Two lanes in the low half of an SSE register. A packed add, multiply or conversion rounds
// each lane exactly as its scalar form does, so like computations on two lines, or on left and
// right, run as one.
inline __m128 loadPair(const float* a, const float* b) {
  return _mm_unpacklo_ps(_mm_load_ss(a), _mm_load_ss(b));
}

inline void storePair(float* a, float* b, __m128 v) {
  _mm_store_ss(a, v);
  _mm_store_ss(b, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
}

// Two neighbouring floats in the low lanes, zero above, and back.
inline __m128 loadAdjacent(const float* p) {
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

inline void storeAdjacent(float* p, __m128 v) { _mm_storel_pi(reinterpret_cast<__m64*>(p), v); }
inline void storeAdjacentHigh(float* p, __m128 v) { _mm_storeh_pi(reinterpret_cast<__m64*>(p), v); }

inline __m128 high(__m128 v) { return _mm_movehl_ps(v, v); }
inline __m128 lane1Down(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)); }

// u = *read - g*v, *write = v + g*u; the products and sums in double, u kept as float. A
// negative g gives the alternate form u = *read + g*v, *write = v - g*u exactly (a - (-b) is
// a + b).
inline float allPass(const float* read, float* write, float v, double g) {
  const double vd = v;
  const float u = static_cast<float>(static_cast<double>(*read) - g * vd);
  *write = static_cast<float>(vd + g * static_cast<double>(u));
  return u;
}

// The same on two lines at once, one per lane, from the values read; what to write goes to
// written.
inline __m128 allPass(__m128 read, __m128 v, __m128d g, __m128& written) {
  const __m128d vd = _mm_cvtps_pd(v);
  const __m128 u = _mm_cvtpd_ps(_mm_sub_pd(_mm_cvtps_pd(read), _mm_mul_pd(g, vd)));
  written = _mm_cvtpd_ps(_mm_add_pd(vd, _mm_mul_pd(g, _mm_cvtps_pd(u))));
  return u;
}

// d + (read - d)*k on every lane.
inline __m128 damped(__m128 d, __m128 read, __m128 k) {
  return _mm_add_ps(d, _mm_mul_ps(_mm_sub_ps(read, d), k));
}

// Taps that read a line at another line's position: {line, whose position}. The plate's C
// positions double as taps into its damped lines.
struct Cross {
  int line, at;
};
constexpr Cross kSpringCross[1] = {{kA3, kA1}};
constexpr Cross kPlateCross[4] = {{kB0, kC0}, {kB1, kC1}, {kB3, kC2}, {kB2, kC3}};
template <bool kPlateType>
constexpr const Cross* kCross = kPlateType ? kPlateCross : kSpringCross;

// Where one sample reads and writes: at the stored positions.
template <bool kPlateType>
struct AtPositions {
  float* base;
  std::ptrdiff_t stride;
  const std::int32_t* pos;
  std::int32_t write;

  const float* read(int i) const {
    return base + lineOffset(i, stride) + 2 * pos[positionOf<kPlateType>(i)];
  }
  const float* cross(int k) const {
    const Cross c = kCross<kPlateType>[k];
    return base + lineOffset(c.line, stride) + 2 * pos[positionOf<kPlateType>(c.at)];
  }
  float* written(int i) const { return base + lineOffset(i, stride) + 2 * write; }
};

// The same inside a run of samples in which no position wraps: the positions' pointers fixed for
// the run plus the sample's index in it. With the stride known to the compiler, every line is
// a constant offset from one of them.
template <bool kPlateType, std::int32_t kMask>
struct InRun {
  const float* const* at;    // base + 2 * position, for the lines whose positions are read
  float* write;              // base + 2 * write position
  std::ptrdiff_t runStride;  // when kMask is 0
  std::ptrdiff_t index;

  std::ptrdiff_t stride() const { return kMask != 0 ? pairStride(kMask) : runStride; }

  const float* read(int i) const {
    return at[positionOf<kPlateType>(i)] + lineOffset(i, stride()) + 2 * index;
  }
  const float* cross(int k) const {
    const Cross c = kCross<kPlateType>[k];
    return at[positionOf<kPlateType>(c.at)] + lineOffset(c.line, stride()) + 2 * index;
  }
  float* written(int i) const { return write + lineOffset(i, stride()) + 2 * index; }
};

}  // namespace

ReverbBandPass ReverbBandPass::forType(long type, float sampleRate) {
  float w;
  double q;
  if (type == Reverb::kPlate) {
    w = 12566.f / sampleRate;
    q = 0.12;
  } else {
    w = static_cast<float>(5026.400000000001 / static_cast<double>(sampleRate));
    q = 0.2;
  }
  const double d = std::sin(static_cast<double>(w)) / q;
  const double n = 1.0 + d;
  ReverbBandPass c;
  c.b0 = static_cast<float>(d / n);
  c.b2 = static_cast<float>(-d / n);
  c.a1 = static_cast<float>(-2.0 * std::cos(static_cast<double>(w)) / n);
  c.a2 = static_cast<float>((1.0 - d) / n);
  return c;
}

Reverb::~Reverb() = default;

void Reverb::allocate(std::int32_t mask) {
  // No lines until all of them exist, in case the allocation throws.
  lineMask = 0;
  storage.reset();
  if (mask <= 0) return;
  storage.reset(new float[storageSize(mask)]());
  // Positions of a longer line may not fit the new one until the next set-up.
  for (auto& p : readPos) p &= mask;
  writePos &= mask;
  lineMask = mask;
}

void Reverb::setup(long newType, float sampleRate) {
  type = newType;
  const bool isPlate = newType == kPlate;
  tapScale = isPlate ? static_cast<float>(static_cast<double>(sampleRate) * 44.1 * 5 / 1445024700.0)
                     : sampleRate / 303187.5f;
  writePos = lineMask;
  const double* factors = isPlate ? kPlateFactors : kSpringFactors;
  const double m = static_cast<double>(lineMask);
  // The plate's group A positions just keep advancing until the spring comes back. The AND
  // only matters before any lines exist.
  for (int i = isPlate ? kB0 : kA0; i < kLines; ++i) {
    const double delay = factors[i] * static_cast<double>(tapScale);
    readPos[i] = static_cast<std::int32_t>(std::trunc(m - delay)) & lineMask;
  }
  const ReverbBandPass c = ReverbBandPass::forType(newType, sampleRate);
  std::fill_n(bandPass[0], 4, c.b0);
  std::fill_n(bandPass[1], 4, c.b2);
  std::fill_n(bandPass[2], 4, c.a1);
  std::fill_n(bandPass[3], 4, c.a2);
}

void Reverb::clear() {
  if (lineMask != 0) std::fill_n(storage.get(), storageSize(lineMask), 0.f);
  std::fill(std::begin(damp), std::end(damp), 0.f);
  band[0] = {};
  band[1] = {};
}

// The settings and running state of one call, held in registers: the band-pass states as
// [left, right] pairs; damping as lanes 0-3 and 4-5 (plate) or the pairs 0-1, 2-3, 4-5 (spring).
struct Reverb::Held {
  __m128 k, b0, b2, a1, a2;
  __m128d amount;
  double diffGain, loopGain;
  __m128 h, g2;
  __m128 x1, x2, y1, y2;
  __m128 d0123, d45;
};

template <bool kPlateType>
inline __attribute__((always_inline)) Reverb::Held Reverb::load(const ReverbSettings& s) const {
  static_assert(sizeof(ReverbBandPassState) == 4 * sizeof(float));
  Held v{};
  v.k = _mm_set1_ps(s.dampCoeff);
  v.b0 = _mm_load_ps(bandPass[0]);
  v.b2 = _mm_load_ps(bandPass[1]);
  v.a1 = _mm_load_ps(bandPass[2]);
  v.a2 = _mm_load_ps(bandPass[3]);
  v.amount = _mm_set1_pd(static_cast<double>(s.amount));
  if constexpr (kPlateType) {
    v.diffGain = 0.7 * static_cast<double>(s.diffGain);
    v.loopGain = 0.7 * static_cast<double>(s.loopGain);
  } else {
    v.h = _mm_set1_ps(s.loopGain);
    v.g2 = _mm_set1_ps(s.diffGain);
  }
  const __m128 left = _mm_loadu_ps(&band[0].x1);
  const __m128 right = _mm_loadu_ps(&band[1].x1);
  v.x1 = _mm_unpacklo_ps(left, right);
  v.y1 = _mm_unpackhi_ps(left, right);
  v.x2 = high(v.x1);
  v.y2 = high(v.y1);
  v.d0123 = _mm_loadu_ps(damp);
  v.d45 = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(damp + 4));
  return v;
}

inline __attribute__((always_inline)) void Reverb::store(const Held& v) {
  const __m128 xs = _mm_unpacklo_ps(v.x1, v.x2);  // x1L x2L x1R x2R
  const __m128 ys = _mm_unpacklo_ps(v.y1, v.y2);
  _mm_storeu_ps(&band[0].x1, _mm_movelh_ps(xs, ys));
  _mm_storeu_ps(&band[1].x1, _mm_movehl_ps(ys, xs));
  _mm_storeu_ps(damp, v.d0123);
  _mm_storel_pi(reinterpret_cast<__m64*>(damp + 4), v.d45);
}

template <bool kPlateType, class At>
inline __attribute__((always_inline)) __m128 Reverb::step(Held& v, const At& at, __m128 pair,
                                                          __m128 bias) {
  const __m128 x = _mm_add_ps(pair, bias);
  // xL + xR in lane 0 (the plate's input), or in every lane (the spring's).
  __m128 in;
  if constexpr (kPlateType) {
    in = _mm_add_ss(x, lane1Down(x));
  } else {
    in = _mm_add_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(0, 0, 0, 0)), lane1Down(x));
  }
  __m128 t;
  double level;
  if constexpr (kPlateType) {
    level = kPlateLevel;
    const double a = v.diffGain;
    float u = allPass(at.read(kC0), at.written(kC0), _mm_cvtss_f32(in), a);
    u = allPass(at.read(kC1), at.written(kC1), u, -a);
    u = allPass(at.read(kC2), at.written(kC2), u, a);
    u = allPass(at.read(kC3), at.written(kC3), u, -a);

    const __m128 read01 = loadPair(at.read(kB0), at.read(kB1));
    const __m128 read23 = loadPair(at.read(kB2), at.read(kB3));
    const __m128 read45 = loadPair(at.read(kB4), at.read(kB5));
    v.d0123 = damped(v.d0123, _mm_movelh_ps(read01, read23), v.k);
    v.d45 = damped(v.d45, read45, v.k);
    // Even lines take d + feed*u and write u - feed*that, odd ones the signs swapped.
    const __m128d signedFeed = _mm_setr_pd(v.loopGain, -v.loopGain);
    const __m128d ud = _mm_set1_pd(static_cast<double>(u));
    const __m128d fu = _mm_mul_pd(signedFeed, ud);
    const __m128 v01 = _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(v.d0123), fu));
    const __m128 v23 = _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(high(v.d0123)), fu));
    const __m128 v45 = _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(v.d45), fu));
    const __m128 o01 = _mm_cvtpd_ps(_mm_sub_pd(ud, _mm_mul_pd(signedFeed, _mm_cvtps_pd(v01))));
    const __m128 o23 = _mm_cvtpd_ps(_mm_sub_pd(ud, _mm_mul_pd(signedFeed, _mm_cvtps_pd(v23))));
    const __m128 o45 = _mm_cvtpd_ps(_mm_sub_pd(ud, _mm_mul_pd(signedFeed, _mm_cvtps_pd(v45))));
    storeAdjacent(at.written(kB0), o01);
    storeAdjacent(at.written(kB2), o23);
    storeAdjacent(at.written(kB4), o45);
    // The C positions double as taps into the damped lines.
    t = _mm_add_ps(
        _mm_add_ps(loadPair(at.cross(0), at.cross(1)), loadPair(at.cross(2), at.cross(3))), o45);
  } else {
    level = kSpringLevel;
    const __m128d g = _mm_set1_pd(kSpringDiffusion);
    // Lane 0 of each pair is damped, lane 1 taken as read; A0 and A2 in one pass.
    const __m128 read01 = loadAdjacent(at.read(kA0));
    const __m128 read23 = loadAdjacent(at.read(kA2));
    const __m128 read45 = loadAdjacent(at.read(kA4));
    const __m128 d0123 = damped(v.d0123, _mm_movelh_ps(read01, read23), v.k);
    const __m128 v01 = _mm_move_ss(read01, d0123);
    const __m128 v23 = _mm_move_ss(read23, high(d0123));
    v.d45 = _mm_move_ss(read45, damped(v.d45, read45, v.k));
    v.d0123 = _mm_movelh_ps(v01, v23);
    __m128 w;
    const __m128 y01 = allPass(loadAdjacent(at.read(kB0)), v01, g, w);
    storeAdjacent(at.written(kB0), w);
    const __m128 y23 = allPass(loadAdjacent(at.read(kB2)), v23, g, w);
    storeAdjacent(at.written(kB2), w);
    const __m128 y45 = allPass(loadAdjacent(at.read(kB4)), v.d45, g, w);
    storeAdjacent(at.written(kB4), w);

    // Three cross-coupled loops, one per lane: the even lines' outputs e = (y2, y4, y0) and the
    // odd ones' o = (y3, y5, y1) give (o*g2 + e)*h and o*h in single precision; the loops of
    // lanes 0 and 1 scale by 0.975 and 0.95 in double, the one of lane 2 adds the input and e in
    // single.
    const __m128 y2345 = _mm_movelh_ps(y23, y45);
    const __m128 e = _mm_shuffle_ps(y2345, y01, _MM_SHUFFLE(0, 0, 2, 0));
    const __m128 o = _mm_shuffle_ps(y2345, y01, _MM_SHUFFLE(1, 1, 3, 1));
    const __m128 loop = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(o, v.g2), e), v.h);
    const __m128 cross = _mm_mul_ps(o, v.h);
    const __m128 a01 = _mm_add_ps(_mm_unpackhi_ps(loop, cross), _mm_unpackhi_ps(in, e));
    const __m128d feedback = _mm_setr_pd(0.975, 0.95);
    const __m128 a24 =
        _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(feedback, _mm_cvtps_pd(loop)), _mm_cvtps_pd(in)));
    const __m128 a35 =
        _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(e), _mm_mul_pd(feedback, _mm_cvtps_pd(cross))));
    storeAdjacent(at.written(kA0), a01);
    const __m128 a2345 = _mm_unpacklo_ps(a24, a35);
    storeAdjacent(at.written(kA2), a2345);
    storeAdjacentHigh(at.written(kA4), a2345);
    // Left: A1 as written plus A3 at A1's read position; right the other way round; A5 on both.
    const __m128 first = _mm_unpacklo_ps(lane1Down(a01), _mm_load_ss(at.read(kA1)));  // a1, A1
    const __m128 second = _mm_unpacklo_ps(_mm_load_ss(at.cross(0)), a35);  // A3 at A1's, a3
    t = _mm_add_ps(_mm_add_ps(first, second), _mm_shuffle_ps(a35, a35, _MM_SHUFFLE(1, 1, 1, 1)));
    t = allPass(loadPair(at.read(kC0), at.read(kC1)), t, g, w);
    storeAdjacent(at.written(kC0), w);
    t = allPass(loadPair(at.read(kC2), at.read(kC3)), t, g, w);
    storeAdjacent(at.written(kC2), w);
  }

  // Output band-pass (b1 is 0) on both channels, as ReverbBandPassState::step.
  const __m128 y = _mm_sub_ps(
      _mm_sub_ps(_mm_add_ps(_mm_mul_ps(v.b0, t), _mm_mul_ps(v.b2, v.x2)), _mm_mul_ps(v.a1, v.y1)),
      _mm_mul_ps(v.a2, v.y2));
  const __m128 tiny = _mm_set1_ps(1e-18f);
  v.y2 = v.y1;
  v.x2 = v.x1;
  v.x1 = t;
  v.y1 = _mm_sub_ps(_mm_add_ps(y, tiny), tiny);

  const __m128d xd = _mm_cvtps_pd(x);
  const __m128d wet = _mm_mul_pd(_mm_set1_pd(level), _mm_cvtps_pd(y));
  return _mm_cvtpd_ps(_mm_add_pd(xd, _mm_mul_pd(_mm_sub_pd(wet, xd), v.amount)));
}

inline __attribute__((always_inline)) void Reverb::advance(std::int32_t samples) {
  const std::int32_t m = lineMask;
  const __m128i step = _mm_set1_epi32(samples);
  const __m128i mask = _mm_set1_epi32(m);
  static_assert(kLines % 4 == 0);
  auto* const q = reinterpret_cast<__m128i*>(readPos);
  _mm_storeu_si128(q, _mm_and_si128(_mm_add_epi32(_mm_loadu_si128(q), step), mask));
  _mm_storeu_si128(q + 1, _mm_and_si128(_mm_add_epi32(_mm_loadu_si128(q + 1), step), mask));
  _mm_storeu_si128(q + 2, _mm_and_si128(_mm_add_epi32(_mm_loadu_si128(q + 2), step), mask));
  _mm_storeu_si128(q + 3, _mm_and_si128(_mm_add_epi32(_mm_loadu_si128(q + 3), step), mask));
  writePos = (writePos + samples) & m;
}

template <bool kPlateType, std::int32_t kMask>
void Reverb::run(float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& settings,
                 float firstBias) {
  Held v = load<kPlateType>(settings);
  const std::int32_t mask = kMask != 0 ? kMask : lineMask;
  const std::int32_t size = mask + 1;
  float* const base = storage.get();
  // Negation flips the sign bit alone.
  const __m128 sign = _mm_set1_ps(-0.f);
  __m128 bias = _mm_set1_ps(firstBias);
  while (n > 0) {
    // The longest run in which no position wraps.
    std::int32_t room = size - writePos;
    for (std::int32_t p : readPos) room = std::min(room, size - p);
    const int count = std::min(n, static_cast<int>(room));
    const float* at[kLines];
    for (int i = 0; i < kLines; ++i) at[i] = base + 2 * static_cast<std::ptrdiff_t>(readPos[i]);
    float* const write = base + 2 * static_cast<std::ptrdiff_t>(writePos);
    const std::ptrdiff_t stride = pairStride(mask);
    auto one = [&](int j) __attribute__((always_inline)) {
      storeAdjacent(lr, step<kPlateType>(v, InRun<kPlateType, kMask>{at, write, stride, j},
                                         loadAdjacent(lr), bias));
      lr += spacing;
      bias = _mm_xor_ps(bias, sign);
    };
    // Two samples a turn, so the band-pass states need no moves between them.
    int j = 0;
    for (; j + 2 <= count; j += 2) {
      one(j);
      one(j + 1);
    }
    if (j < count) one(j);
    advance(count);
    n -= count;
  }
  store(v);
}

void Reverb::process(float& l, float& r, const ReverbSettings& settings, float denormalBias) {
  if (lineMask == 0) return;
  const __m128 pair = loadPair(&l, &r);
  const __m128 bias = _mm_set1_ps(denormalBias);
  __m128 out;
  if (type == kPlate) {
    Held v = load<true>(settings);
    out = step<true>(v, AtPositions<true>{storage.get(), pairStride(lineMask), readPos, writePos},
                     pair, bias);
    store(v);
  } else {
    Held v = load<false>(settings);
    out = step<false>(v, AtPositions<false>{storage.get(), pairStride(lineMask), readPos, writePos},
                      pair, bias);
    store(v);
  }
  storePair(&l, &r, out);
  advance(1);
}

template <bool kPlateType>
void Reverb::runAnySize(float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& settings,
                        float firstBias) {
  // The sizes the effect allocates, with their strides known to the compiler.
  switch (lineMask) {
    case 32767:
      return run<kPlateType, 32767>(lr, spacing, n, settings, firstBias);
    case 65535:
      return run<kPlateType, 65535>(lr, spacing, n, settings, firstBias);
    case 131071:
      return run<kPlateType, 131071>(lr, spacing, n, settings, firstBias);
    default:
      return run<kPlateType, 0>(lr, spacing, n, settings, firstBias);
  }
}

// The block run in each instruction set, with every step inlined into it.
struct ReverbRuns {
  template <bool kPlateType>
  static void sse2(Reverb& r, float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& s,
                   float firstBias) {
    r.runAnySize<kPlateType>(lr, spacing, n, s, firstBias);
  }
  template <bool kPlateType>
  [[gnu::target(QRV_TARGET_AVX2), gnu::flatten]] static void avx2(Reverb& r, float* lr,
                                                                  std::ptrdiff_t spacing, int n,
                                                                  const ReverbSettings& s,
                                                                  float firstBias) {
    r.runAnySize<kPlateType>(lr, spacing, n, s, firstBias);
  }
  template <bool kPlateType>
  [[gnu::target(QRV_TARGET_AVX512), gnu::flatten]] static void avx512(Reverb& r, float* lr,
                                                                      std::ptrdiff_t spacing, int n,
                                                                      const ReverbSettings& s,
                                                                      float firstBias) {
    r.runAnySize<kPlateType>(lr, spacing, n, s, firstBias);
  }
  template <bool kPlateType>
  static void in(VectorIsa isa, Reverb& r, float* lr, std::ptrdiff_t spacing, int n,
                 const ReverbSettings& s, float firstBias) {
    switch (isa) {
      case VectorIsa::kAvx512:
        return avx512<kPlateType>(r, lr, spacing, n, s, firstBias);
      case VectorIsa::kAvx2:
        return avx2<kPlateType>(r, lr, spacing, n, s, firstBias);
      default:
        return sse2<kPlateType>(r, lr, spacing, n, s, firstBias);
    }
  }
};

void Reverb::process(float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& settings,
                     float denormalBias, VectorIsa isa) {
  if (lineMask == 0) return;
  if (type == kPlate) {
    ReverbRuns::in<true>(isa, *this, lr, spacing, n, settings, denormalBias);
  } else {
    ReverbRuns::in<false>(isa, *this, lr, spacing, n, settings, denormalBias);
  }
}

}  // namespace qrv
