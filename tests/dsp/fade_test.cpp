#include "effect/dsp/fade.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 100 ms out to -60 dB, the jump, then 100 ms back in to 1 and no further.
TEST(Fade, OutThenJumpThenIn) {
  const float fs = 48000.f;
  const float factor = std::pow(0.001f, 1000.f / (fs * 100.f));
  float gain = 1.f;
  int samples = 0;
  while (!qrv::fadeStep(gain, true, factor)) ++samples;
  EXPECT_NEAR(samples, 0.1f * fs, 2.f);
  EXPECT_LE(gain, 0.001f);
  int up = 0;
  while (gain < 1.f) {
    EXPECT_FALSE(qrv::fadeStep(gain, false, factor));
    ++up;
  }
  EXPECT_NEAR(up, 0.1f * fs, 2.f);
  qrv::fadeStep(gain, false, factor);
  EXPECT_EQ(gain, 1.f);
}

// A new change during the fade-in starts the fade-out from the gain reached.
TEST(Fade, ChangeDuringTheFadeInStartsFromTheCurrentGain) {
  const float factor = 0.9f;
  float gain = 0.5f;
  EXPECT_FALSE(qrv::fadeStep(gain, true, factor));
  EXPECT_EQ(gain, 0.45f);
}

}  // namespace
