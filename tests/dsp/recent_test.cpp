#include "effect/dsp/recent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two alternating inputs are computed once each; a third replaces the older entry.
TEST(Recent, ComputesEachOfTheLastTwoInputsOnce) {
  qrv::Recent<float> recent;
  int calls = 0;
  auto twice = [&calls](float x) {
    ++calls;
    return 2.f * x;
  };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(recent.get(i % 2 ? 1.f : 3.f, twice), i % 2 ? 2.f : 6.f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(recent.get(5.f, twice), 10.f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(recent.get(1.f, twice), 2.f);  // the newer of the two kept
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(recent.get(3.f, twice), 6.f);  // replaced by 5
  EXPECT_EQ(calls, 4);
  recent.clear();
  recent.get(3.f, twice);
  EXPECT_EQ(calls, 5);
}

// Keys are bits: -0 and +0 are different inputs, a NaN is one input like any other, and both
// arguments of a pair count.
TEST(Recent, KeysAreTheBitsOfBothArguments) {
  qrv::Recent<float> recent;
  int calls = 0;
  auto sum = [&calls](float a, float b) {
    ++calls;
    return a + b;
  };
  recent.get(0.f, 1.f, sum);
  recent.get(-0.f, 1.f, sum);
  EXPECT_EQ(calls, 2);
  recent.get(1.f, 0.f, sum);
  EXPECT_EQ(calls, 3);
  const float nan = std::nanf("");
  EXPECT_TRUE(std::isnan(recent.get(nan, 1.f, sum)));
  EXPECT_TRUE(std::isnan(recent.get(nan, 1.f, sum)));
  EXPECT_EQ(calls, 4);
}

}  // namespace
