/*
 * Checks that the limiter's gain keeps a driven level at or below 1, and that the running sum over
 * the ring matches its contents.
 */
#include "effect/dsp/limiter.h"

#include <gtest/gtest.h>

namespace {

// The level that enters the lines, m * gain for a mean driven magnitude m.
float level(float m, float n) { return m * qrv::limiterGain(m * n, n); }

TEST(DriveLimiter, HoldsTheDrivenLevelAtMostAtOne) {
  for (float n : {2.f, 4.f, 8.f, 16.f}) {
    EXPECT_FLOAT_EQ(level(1.f, n), 0.75f);
    EXPECT_FLOAT_EQ(level(2.f, n), 1.f);
    EXPECT_FLOAT_EQ(level(16.f, n), 1.f);
    EXPECT_FLOAT_EQ(qrv::limiterGain(2.f * n, n), 0.5f);  // where the branches meet
    for (float m = 0.f; m < 20.f; m += 0.125f) EXPECT_LE(level(m, n), 1.f + 1e-6f) << m;
  }
}

TEST(DriveLimiter, RunningSumFollowsTheRing) {
  float ring[4] = {};
  float sum = 0.f;
  const float driven[] = {0.5f, 1.f, 0.25f, 2.f, 0.125f, 3.f};
  // Six pushes into four slots wrap round: 0.125 replaces 0.5 and 3 replaces 1. Each overwritten
  // value must leave the sum, which ends at 5.375.
  for (int i = 0; i < 6; ++i) qrv::pushDriven(ring, sum, i % 4, driven[i]);
  EXPECT_EQ(ring[0], 0.125f);
  EXPECT_EQ(ring[1], 3.f);
  EXPECT_FLOAT_EQ(sum, 0.125f + 3.f + 0.25f + 2.f);
  EXPECT_EQ(qrv::ringSum(ring, 4), 0.125f + 3.f + 0.25f + 2.f);
  EXPECT_EQ(qrv::ringSum(ring, 2), 3.125f);
}

}  // namespace
