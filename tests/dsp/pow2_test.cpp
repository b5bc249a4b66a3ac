#include "effect/dsp/pow2.h"

#include <gtest/gtest.h>
#include <math.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "effect/dsp/fpmode.h"

// The sanitizers see nothing in a loop over calls into the uninstrumented C library, they only
// slow it down: their builds check a part of the floats, the others every one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QRV_POW2_PARTIAL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QRV_POW2_PARTIAL 1
#endif
#endif

namespace {

// Called through volatile pointers so that the compiler neither folds nor rewrites either call.
float (*volatile pow2Fn)(float) = qrv::pow2;
float (*volatile powFn)(float, float) = ::powf;

// Bit patterns begin, begin + stride, ... below end.
struct Span {
  std::uint64_t begin, end, stride;
  std::uint64_t size() const { return (end - begin + stride - 1) / stride; }
};

std::vector<Span> spansToCheck() {
  const std::uint64_t sign = 0x80000000u;
#ifdef QRV_POW2_PARTIAL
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

struct Mismatch {
  std::uint64_t count = 0, checked = 0;
  std::uint32_t first = 0;
};

// Share `part` of `parts` of every span, in the given MXCSR mode.
Mismatch sweep(const std::vector<Span>& spans, unsigned part, unsigned parts, unsigned mxcsr) {
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(mxcsr);
  float (*const fast)(float) = pow2Fn;
  float (*const slow)(float, float) = powFn;
  const float two = 2.f;
  Mismatch m;
  for (const Span& span : spans) {
    const std::uint64_t n = span.size(), begin = span.begin, stride = span.stride;
    const std::uint64_t end = n * (part + 1) / parts;
    for (std::uint64_t k = n * part / parts; k < end; ++k) {
      const auto bits = static_cast<std::uint32_t>(begin + k * stride);
      float x;
      std::memcpy(&x, &bits, sizeof x);
      const float a = fast(x);
      const float b = slow(two, x);
      std::uint32_t aBits, bBits;
      std::memcpy(&aBits, &a, sizeof a);
      std::memcpy(&bBits, &b, sizeof b);
      ++m.checked;
      if (aBits != bBits && !(std::isnan(a) && std::isnan(b)) && m.count++ == 0) m.first = bits;
    }
  }
  _mm_setcsr(saved);
  return m;
}

struct Mode {
  const char* name;
  unsigned mxcsr;
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

// The engine's own mode (flush-to-zero, denormals-are-zero) and the default one of any other
// caller.
const Mode kModes[] = {{"processing", qrv::ProcessingFpMode::kMode}, {"default", 0x1f80u}};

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
  std::uint64_t checked = 0, expected = 0;
  for (const Span& span : spans) expected += span.size();
  for (const Mismatch& m : results) {
    checked += m.checked;
    float x;
    std::memcpy(&x, &m.first, sizeof x);
    EXPECT_EQ(m.count, 0u) << "first at bits 0x" << std::hex << m.first << " (" << x << ")";
  }
  EXPECT_EQ(checked, expected);
}

INSTANTIATE_TEST_SUITE_P(FpModes, Pow2, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& p) { return p.param.name; });

}  // namespace
