#include "effect/dsp/biquad.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

double gainAt(const qrv::BiquadCoeffs& k, double hz, double fs) {
  const double w = 2.0 * 3.141592653589793 * hz / fs;
  const double cr = std::cos(w), ci = -std::sin(w), c2r = std::cos(2 * w), c2i = -std::sin(2 * w);
  const double nr = k.b0 + k.b1 * cr + k.b2 * c2r, ni = k.b1 * ci + k.b2 * c2i;
  const double dr = 1.0 + k.a1 * cr + k.a2 * c2r, di = k.a1 * ci + k.a2 * c2i;
  return std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
}

TEST(ButterworthLowPass, UnityAtDcAndMinusThreeDecibelsAtTheCorner) {
  for (float fs : {44100.f, 48000.f, 96000.f}) {
    const qrv::BiquadCoeffs k = qrv::butterworthLowPass(14000.f, fs);
    EXPECT_NEAR(gainAt(k, 0.0, fs), 1.0, 1e-5) << fs;
    EXPECT_NEAR(gainAt(k, 14000.0, fs), std::sqrt(0.5), 1e-3) << fs;
    EXPECT_LT(gainAt(k, 0.49 * fs, fs), 0.2) << fs;
  }
}

// At 28 kHz and below the corner moves to 0.45 of the rate, still a stable low-pass.
TEST(ButterworthLowPass, CornerMovesBelowHalfTheRate) {
  const qrv::BiquadCoeffs k = qrv::butterworthLowPass(14000.f, 22050.f);
  EXPECT_NEAR(gainAt(k, 0.45 * 22050.0, 22050.0), std::sqrt(0.5), 1e-3);
  EXPECT_LT(std::fabs(k.a2), 1.f);
}

TEST(Biquad, StepIsTheDirectFormAndFlushesOnlyWhenAsked) {
  const qrv::BiquadCoeffs k{0.5f, 0.25f, 0.125f, -0.5f, 0.25f};
  qrv::Biquad b{1.f, 2.f, 3.f, 4.f};
  EXPECT_EQ(b.step(k, 8.f, false), 0.5f * 8 + 0.25f * 1 + 0.125f * 2 + 0.5f * 3 - 0.25f * 4);
  EXPECT_EQ(b.x1, 8.f);
  EXPECT_EQ(b.x2, 1.f);
  EXPECT_EQ(b.y2, 3.f);
  qrv::Biquad tiny, kept;
  const qrv::BiquadCoeffs pass{1e-20f, 0, 0, 0, 0};
  tiny.step(pass, 1e-10f, true);
  kept.step(pass, 1e-10f, false);
  EXPECT_EQ(tiny.y1, 0.f);
  EXPECT_NE(kept.y1, 0.f);
}

// A settled filter passes its constant on.
TEST(AliasFilter, SettledOnAValueKeepsIt) {
  const qrv::BiquadCoeffs k = qrv::butterworthLowPass(14000.f, 44100.f);
  qrv::AliasFilter f;
  f.settle(0.25f);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(f.step(k, 0.25f), 0.25f, 1e-6f);
}

// The lane form gives each channel the scalar filter's bits, through loud noise, a signal
// decaying far below 1e-18 (where the first section flushes) and signed zeros, whether it is
// kept across the run (with the coefficients in both lanes, as the block loop has them) or
// loaded and stored around every sample.
TEST(AliasFilterLanes, StepIsStepInEachChannel) {
  std::mt19937 noise(5);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  for (float fs : {22050.f, 48000.f, 96000.f}) {
    const qrv::BiquadCoeffs k = qrv::butterworthLowPass(14000.f, fs);
    const qrv::BiquadCoeffsOf<qrv::Lanes> kLanes = qrv::inBothLanes(k);
    qrv::AliasFilter solo[2], reloaded[2], kept[2];
    qrv::AliasFilterLanes keptLanes;
    keptLanes.load(kept[0], kept[1]);
    float level = 1.f;
    for (int i = 0; i < 6000; ++i) {
      if (i % 2000 == 1000) level = 1e-25f;
      if (i % 2000 == 0) level = 1.f;
      const float x[2] = {level * u(noise), i % 2000 > 1900 ? -0.f : level * u(noise)};
      qrv::AliasFilterLanes lanes;
      lanes.load(reloaded[0], reloaded[1]);
      const qrv::Lanes y = lanes.step(k, qrv::lanes(x[0], x[1]));
      lanes.store(reloaded[0], reloaded[1]);
      const qrv::Lanes z = keptLanes.step(kLanes, qrv::lanes(x[0], x[1]));
      for (int c = 0; c < 2; ++c) {
        const auto expected = bits(solo[c].step(k, x[c]));
        ASSERT_EQ(bits(c ? qrv::rightLane(y) : qrv::leftLane(y)), expected) << fs << " " << i;
        ASSERT_EQ(bits(c ? qrv::rightLane(z) : qrv::leftLane(z)), expected) << fs << " " << i;
      }
    }
    keptLanes.store(kept[0], kept[1]);
    for (int c = 0; c < 2; ++c)
      for (int s = 0; s < 2; ++s) {
        const qrv::Biquad& a = solo[c].section[s];
        for (const qrv::Biquad& b : {reloaded[c].section[s], kept[c].section[s]}) {
          EXPECT_EQ(bits(b.x1), bits(a.x1));
          EXPECT_EQ(bits(b.x2), bits(a.x2));
          EXPECT_EQ(bits(b.y1), bits(a.y1));
          EXPECT_EQ(bits(b.y2), bits(a.y2));
        }
      }
  }
}

// Settled in lanes, each channel's sections hold what the scalar filter's settle gives, and the
// next steps follow the scalar filter's.
TEST(AliasFilterLanes, SettleIsSettleInEachChannel) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  const qrv::BiquadCoeffs k = qrv::butterworthLowPass(14000.f, 48000.f);
  const float v[2] = {0.375f, -0.f};
  qrv::AliasFilter solo[2], stored[2];
  qrv::AliasFilterLanes lanes;
  lanes.settle(qrv::lanes(v[0], v[1]));
  lanes.store(stored[0], stored[1]);
  for (int c = 0; c < 2; ++c) {
    solo[c].settle(v[c]);
    for (int s = 0; s < 2; ++s)
      for (float qrv::Biquad::*m :
           {&qrv::Biquad::x1, &qrv::Biquad::x2, &qrv::Biquad::y1, &qrv::Biquad::y2})
        EXPECT_EQ(bits(stored[c].section[s].*m), bits(solo[c].section[s].*m)) << c << s;
  }
  for (int i = 0; i < 8; ++i) {
    const float x[2] = {0.5f - 0.125f * i, 0.25f * i};
    const qrv::Lanes y = lanes.step(k, qrv::lanes(x[0], x[1]));
    EXPECT_EQ(bits(qrv::leftLane(y)), bits(solo[0].step(k, x[0]))) << i;
    EXPECT_EQ(bits(qrv::rightLane(y)), bits(solo[1].step(k, x[1]))) << i;
  }
}

}  // namespace
