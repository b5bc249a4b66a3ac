#include "effect/dsp/sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/dsp/floatsweep.h"

namespace {

using qrv::sweep::Mode;
using qrv::sweep::Span;

// Called through volatile pointers so that the compiler neither folds nor rewrites either call.
float (*volatile twiceSineFn)(float) = qrv::twiceSine;
double (*volatile sinFn)(double) = std::sin;

float libraryTwiceSine(float q) { return static_cast<float>(2.0 * sinFn(static_cast<double>(q))); }

// Every float of magnitude up to 1 (the polynomial's range, 0.8, and the library's beyond it),
// of either sign; the sanitizer builds every 31st pattern.
std::vector<Span> spansToCheck() {
  const std::uint64_t one = 0x3f800000u, sign = 0x80000000u;
#ifdef QRV_SWEEP_PARTIAL
  const std::uint64_t stride = 31;
#else
  const std::uint64_t stride = 1;
#endif
  return {{0, one + 1, stride}, {sign, sign + one + 1, stride}};
}

class TwiceSine : public testing::TestWithParam<Mode> {};

TEST_P(TwiceSine, GivesTheLibrarysBitsForEveryFloatUpToOne) {
  const std::vector<Span> spans = spansToCheck();
  const auto r = qrv::sweep::compare(spans, GetParam().mxcsr, twiceSineFn, libraryTwiceSine);
  EXPECT_EQ(r.mismatches, 0u) << "first at bits 0x" << std::hex << r.first << " ("
                              << r.firstArgument() << ")";
  EXPECT_EQ(r.checked, qrv::sweep::patterns(spans));
}

INSTANTIATE_TEST_SUITE_P(FpModes, TwiceSine, testing::ValuesIn(qrv::sweep::kModes),
                         [](const testing::TestParamInfo<Mode>& p) { return p.param.name; });

}  // namespace
