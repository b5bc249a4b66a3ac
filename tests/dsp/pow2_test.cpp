#include "effect/dsp/pow2.h"

#include <gtest/gtest.h>
#include <math.h>
#include <xmmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "tests/dsp/floatsweep.h"

namespace {

// Called through volatile pointers so that the compiler neither folds nor rewrites any call.
float (*volatile pow2Fn)(float) = qrv::pow2;
qrv::Lanes (*volatile pow2LanesFn)(qrv::Lanes) = qrv::pow2Lanes;
qrv::Lanes (*volatile pow2LeftRightFn)(qrv::Lanes) = qrv::pow2LeftRight;
float (*volatile powFn)(float, float) = ::powf;

using qrv::sweep::kModes;
using qrv::sweep::Mode;
using qrv::sweep::Span;

std::vector<Span> spansToCheck() {
  const std::uint64_t sign = 0x80000000u;
#ifdef QRV_SWEEP_PARTIAL
  // Every float of magnitude 2^-32 to 256, around the band where 2^x neither rounds to 1
  // (|x| < 2^-25) nor saturates (x > 128, x < -150); every 61st pattern elsewhere; the ends of
  // each class (zero, subnormal, normal, infinity, NaN).
  const std::uint64_t low = 0x2f800000u, high = 0x43800000u + 1;
  std::vector<Span> spans;
  for (std::uint64_t s : {std::uint64_t{0}, sign}) {
    spans.push_back({s, s + low, 61});
    spans.push_back({s + low, s + high, 1});
    spans.push_back({s + high, s + sign, 61});
    for (std::uint64_t b : {0x00000000u, 0x00000001u, 0x007fffffu, 0x00800000u, 0x7f7fffffu,
                            0x7f800000u, 0x7f800001u, 0x7fc00000u, 0x7fffffffu})
      spans.push_back({s + b, s + b + 1, 1});
  }
  return spans;
#else
  return {{0, 2 * sign, 1}};
#endif
}

std::uint32_t bitsOf(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The forms of pow2 under test.
enum Form { kScalar, kFourLanes, kLeftRight, kForms };
const char* const kFormNames[kForms] = {"pow2", "pow2Lanes", "pow2LeftRight"};

struct Mismatch {
  std::uint64_t count[kForms] = {}, checked = 0;
  std::uint32_t first[kForms] = {};
  void check(Form form, float x, float got, float want) {
    if (bitsOf(got) != bitsOf(want) && !(std::isnan(got) && std::isnan(want)) && count[form]++ == 0)
      first[form] = bitsOf(x);
  }
};

// Four floats through every form, each float in every lane position: the four lanes turned
// round `turns` times from `first`, and each pair both ways round in the left-and-right form
// (one way round for one turn).
void checkGroup(const float (&x)[4], const float (&want)[4], Mismatch& m, int first = 0,
                int turns = 4) {
  float (*const scalar)(float) = pow2Fn;
  qrv::Lanes (*const four)(qrv::Lanes) = pow2LanesFn;
  qrv::Lanes (*const leftRight)(qrv::Lanes) = pow2LeftRightFn;
  for (int j = 0; j < 4; ++j) m.check(kScalar, x[j], scalar(x[j]), want[j]);
  for (int turn = first; turn < first + turns; ++turn) {
    const auto at = [turn](int lane) { return (lane + turn) & 3; };
    const qrv::Lanes y = four(qrv::Lanes{x[at(0)], x[at(1)], x[at(2)], x[at(3)]});
    for (int lane = 0; lane < 4; ++lane) m.check(kFourLanes, x[at(lane)], y[lane], want[at(lane)]);
  }
  for (int j = 0; j < 4; j += turns == 1 ? 2 : 1) {
    const int l = j ^ (first & 1), r = l ^ 1;
    const qrv::Lanes y = leftRight(qrv::lanes(x[l], x[r]));
    m.check(kLeftRight, x[l], y[0], want[l]);
    m.check(kLeftRight, x[r], y[1], want[r]);
  }
}

// Share `part` of `parts` of every span, in the given MXCSR mode, four floats at a time.
Mismatch sweep(const std::vector<Span>& spans, unsigned part, unsigned parts, unsigned mxcsr) {
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(mxcsr);
  float (*const slow)(float, float) = powFn;
  const float two = 2.f;
  Mismatch m;
  for (const Span& span : spans) {
    const std::uint64_t n = span.size(), begin = span.begin, stride = span.stride;
    const std::uint64_t end = n * (part + 1) / parts;
    for (std::uint64_t k = n * part / parts; k < end; k += 4) {
      float x[4], want[4];
      for (int j = 0; j < 4; ++j) {
        // A short last group repeats its last float.
        const auto bits = static_cast<std::uint32_t>(begin + std::min(k + j, end - 1) * stride);
        std::memcpy(&x[j], &bits, sizeof x[j]);
        want[j] = slow(two, x[j]);
      }
#ifdef QRV_SWEEP_PARTIAL
      // One lane position per float here, taking turns from group to group.
      checkGroup(x, want, m, static_cast<int>(k / 4 % 4), 1);
#else
      checkGroup(x, want, m);
#endif
      m.checked += std::min<std::uint64_t>(4, end - k);
    }
  }
  _mm_setcsr(saved);
  return m;
}

class Pow2 : public testing::TestWithParam<Mode> {};

TEST_P(Pow2, GivesThePowerFunctionsBitsForEveryFloat) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  const unsigned mxcsr = GetParam().mxcsr;
  const std::vector<Span> spans = spansToCheck();
  std::vector<Mismatch> results(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back(
        [&results, &spans, t, threads, mxcsr] { results[t] = sweep(spans, t, threads, mxcsr); });
  for (auto& th : pool) th.join();
  std::uint64_t checked = 0;
  for (const Mismatch& m : results) {
    checked += m.checked;
    for (int form = 0; form < kForms; ++form) {
      float x;
      std::memcpy(&x, &m.first[form], sizeof x);
      EXPECT_EQ(m.count[form], 0u) << kFormNames[form] << ", first at bits 0x" << std::hex
                                   << m.first[form] << " (" << x << ")";
    }
  }
  EXPECT_EQ(checked, qrv::sweep::patterns(spans));
}

INSTANTIATE_TEST_SUITE_P(FpModes, Pow2, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& p) { return p.param.name; });

}  // namespace

// A lane outside the packed method's range sends the others another way: each of exp2f's own
// cases in every lane position, beside ordinary powers, in both modes.
TEST_P(Pow2, GivesTheBitsWithALaneOutsideThePackedRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const float outside[] = {128.f,  -128.f, 200.f, -149.5f, -150.f,
                           -1e30f, 1e30f,  inf,   -inf,    std::numeric_limits<float>::quiet_NaN()};
  const float ordinary[4] = {0.3f, -2.7f, 127.99999f, -127.99999f};
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(GetParam().mxcsr);
  Mismatch m;
  for (float special : outside) {
    for (int lane = 0; lane < 4; ++lane) {
      float x[4], want[4];
      for (int j = 0; j < 4; ++j) {
        x[j] = j == lane ? special : ordinary[j];
        want[j] = powFn(2.f, x[j]);
      }
      checkGroup(x, want, m);
    }
  }
  _mm_setcsr(saved);
  for (int form = 0; form < kForms; ++form)
    EXPECT_EQ(m.count[form], 0u) << kFormNames[form] << ", first at bits 0x" << std::hex
                                 << m.first[form];
}

// Each entry of the packed method's table is the double nearest 2^(i/32), at least 1/256 of
// an ulp away from the midpoints, so that the long double reference (good to 2^-10 ulp) decides.
TEST(Pow2Table, HoldsTheNearestDoubles) {
  for (unsigned i = 0; i < 32; ++i) {
    const long double exact = std::exp2(static_cast<long double>(i) / 32);
    const double entry = std::bit_cast<double>(qrv::pow2detail::kPowerBits[i]);
    const long double ulp = std::nextafter(entry, 2.0) - entry;
    EXPECT_LE(std::fabs(exact - entry), ulp * (0.5L - 1.L / 256)) << "entry " << i;
  }
}
