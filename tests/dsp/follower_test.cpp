#include "effect/dsp/follower.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// With gain (1 - coeff) / n the follower settles at sens * |d|.
TEST(EnvelopeFollower, SettlesAtTheSensitivityTimesTheMagnitude) {
  const float n = 4.f;
  const float coeff = std::exp(-0.01f);
  const float gain = (1.f - coeff) / n;
  float state = 0.f;
  for (int i = 0; i < 5000; ++i) state = qrv::followEnvelope(state, coeff, 0.25f, gain, 2.f, n);
  EXPECT_NEAR(state, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(qrv::envelopeModulation(state, 1.f), 2.f * (state - 0.5f));
  EXPECT_EQ(qrv::envelopeModulation(state, 0.f), 0.f);
}

// The flushed state decays by steps of the flush's resolution and so never reaches the
// subnormal range; a state far below 1e-18 becomes exactly zero.
TEST(EnvelopeFollower, DecayNeverReachesTheSubnormalRange) {
  float state = 1.f;
  for (int i = 0; i < 100000; ++i) {
    state = qrv::followEnvelope(state, 0.99f, 0.f, 0.0025f, 1.f, 4.f);
    ASSERT_NE(std::fpclassify(state), FP_SUBNORMAL) << i;
  }
  EXPECT_LT(state, 1e-22f);
  EXPECT_EQ(qrv::followEnvelope(1e-27f, 0.99f, 0.f, 0.0025f, 1.f, 4.f), 0.f);
}

}  // namespace
