#include "effect/dsp/svf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using qrv::SvfCoeffs;
using qrv::SvfState;

TEST(SvfCoefficients, DampingFromResonanceAndFrequencyFromCutoff) {
  const SvfCoeffs rest = qrv::svfCoefficients(1000.f, 16036.363f, 44100.f, 0.05f);
  EXPECT_NEAR(rest.q, 2.f * (1.f - std::pow(0.05f, 0.25f)), 1e-6f);  // about 1.054
  EXPECT_NEAR(rest.f, 2.0 * std::sin(3.14159265 * 1000.0 / (2.0 * 44100.0)), 1e-6);
  EXPECT_EQ(qrv::svfCoefficients(1000.f, 16036.363f, 44100.f, 1.f).q, 0.f);
  // Above the ceiling the cutoff is held at it.
  const SvfCoeffs held = qrv::svfCoefficients(30000.f, 16036.363f, 44100.f, 0.05f);
  EXPECT_EQ(held.f, qrv::svfCoefficients(16036.363f, 16036.363f, 44100.f, 0.05f).f);
}

TEST(SvfCoefficients, ZeroCutoffStopsTheFilterWithFiniteDamping) {
  const SvfCoeffs k = qrv::svfCoefficients(0.f, 16036.363f, 44100.f, 0.05f);
  EXPECT_EQ(k.f, 0.f);
  EXPECT_TRUE(std::isfinite(k.q));
  EXPECT_LE(k.q, 2.f);
}

// A constant input settles at the input in the low-pass and at 0 in the band- and high-pass.
TEST(SvfState, DcPassesTheLowPassOnly) {
  const SvfCoeffs k = qrv::svfCoefficients(2000.f, 16036.363f, 44100.f, 0.3f);
  for (auto [type, expected] : {std::pair{qrv::kLowPass, 0.5f}, std::pair{qrv::kBandPass, 0.f},
                                std::pair{qrv::kHighPass, 0.f}}) {
    SvfState s;
    float y = 0.f;
    for (int i = 0; i < 20000; ++i) y = s.twice(0.5f, k, type, true);
    EXPECT_NEAR(y, expected, 1e-4f) << type;
  }
}

TEST(SvfState, BandStateIsHeldWithinFiveAndRecoversFromNaN) {
  const SvfCoeffs k = qrv::svfCoefficients(16000.f, 16036.363f, 44100.f, 1.f);
  SvfState s;
  for (int i = 0; i < 1000; ++i) {
    s.twice(i % 2 ? 40.f : -40.f, k, qrv::kBandPass, false);
    ASSERT_LE(std::fabs(s.band), 5.f);
  }
  s.band = std::numeric_limits<float>::quiet_NaN();
  s.pass(0.f, k, qrv::kBandPass);
  EXPECT_EQ(s.band, 5.f);
}

// The input placement flushes the band state before each pass: a leftover far below 1e-18
// becomes 0.
TEST(SvfState, InputPlacementFlushesTheBandState) {
  const SvfCoeffs k{0.f, 1.f};
  SvfState flushedState, keptState;
  flushedState.band = keptState.band = 1e-27f;
  flushedState.twice(0.f, k, qrv::kBandPass, true);
  keptState.twice(0.f, k, qrv::kBandPass, false);
  EXPECT_EQ(flushedState.band, 0.f);
  EXPECT_NE(keptState.band, 0.f);
}

// The lane form gives each channel the scalar filter's bits in every type and placement,
// whether kept across the run or loaded and stored around every sample: through noise at moving
// cutoffs, a hot input that drives the band state into its bounds, NaN, a level far below 1e-18
// and full resonance.
TEST(SvfLanes, TwiceIsTwiceInEachChannel) {
  std::mt19937 noise(9);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  for (long type : {qrv::kLowPass, qrv::kBandPass, qrv::kHighPass})
    for (bool flushBand : {false, true}) {
      SvfState solo[2], reloaded[2], kept[2];
      qrv::SvfLanes keptLanes;
      keptLanes.load(kept[0], kept[1]);
      for (int i = 0; i < 8000; ++i) {
        const float fc = 16000.f * (0.5f + 0.5f * std::sin(0.003f * static_cast<float>(i)));
        const float res = (i / 2000) % 2 ? 1.f : 0.3f;
        const SvfCoeffs k = qrv::svfCoefficients(fc, 16036.363f, 44100.f, res);
        const int part = (i / 500) % 4;
        const float level = part == 1 ? 60.f : part == 2 ? 1e-25f : 1.f;
        float x[2] = {level * u(noise), level * u(noise)};
        if (i % 1500 == 700) x[i % 2] = std::numeric_limits<float>::quiet_NaN();
        qrv::SvfLanes lanes;
        lanes.load(reloaded[0], reloaded[1]);
        const qrv::Lanes y = lanes.twice(qrv::lanes(x[0], x[1]), k, type, flushBand);
        lanes.store(reloaded[0], reloaded[1]);
        const qrv::Lanes z = keptLanes.twice(qrv::lanes(x[0], x[1]), k, type, flushBand);
        for (int c = 0; c < 2; ++c) {
          const auto expected = bits(solo[c].twice(x[c], k, type, flushBand));
          ASSERT_EQ(bits(c ? qrv::rightLane(y) : qrv::leftLane(y)), expected)
              << type << " " << flushBand << " " << i << " " << c;
          ASSERT_EQ(bits(c ? qrv::rightLane(z) : qrv::leftLane(z)), expected);
          ASSERT_EQ(bits(reloaded[c].low), bits(solo[c].low));
          ASSERT_EQ(bits(reloaded[c].band), bits(solo[c].band));
          ASSERT_EQ(bits(reloaded[c].high), bits(solo[c].high));
        }
      }
      keptLanes.store(kept[0], kept[1]);
      for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(bits(kept[c].low), bits(solo[c].low));
        EXPECT_EQ(bits(kept[c].band), bits(solo[c].band));
        EXPECT_EQ(bits(kept[c].high), bits(solo[c].high));
      }
    }
}

}  // namespace
