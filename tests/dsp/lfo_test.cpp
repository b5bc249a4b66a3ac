/*
 * Checks the oscillator's wave shapes, its smoothing step and its phase advance. The scalar
 * functions are held against values worked out by hand or by the maths library, and the two-lane
 * forms are then held against the scalar ones bit for bit, so the lane forms rest on the scalar
 * tests.
 */
#include "effect/dsp/lfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

std::vector<float> sineTable() {
  std::vector<float> t(1000);
  for (int i = 0; i < 1000; ++i)
    t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(i / qrv::kSineTableScale));
  return t;
}

// The lowest phase reads entry 0, which holds sin(0), so the lookup gives sin(phi + pi), and that
// equals -sin(phi). The tolerance leaves room for the table's finite steps, while the clamped ends
// must match exactly.
TEST(Lfo, SineIsMinusTheSineOfThePhase) {
  const auto table = sineTable();
  for (float phi = -3.1f; phi < 3.1f; phi += 0.05f)
    EXPECT_NEAR(qrv::sineWave(table.data(), 1000, phi), -std::sin(phi), 0.01f) << phi;
  // Phases outside the wrap stay inside the table.
  EXPECT_EQ(qrv::sineWave(table.data(), 1000, -100.f), table[0]);
  EXPECT_EQ(qrv::sineWave(table.data(), 1000, 100.f), table[999]);
  EXPECT_EQ(qrv::sineWave(table.data(), 1000, std::nanf("")), table[0]);
}

TEST(Lfo, TriangleRunsThroughPlusAndMinusOne) {
  EXPECT_EQ(qrv::triangleWave(0.f), 0.f);
  EXPECT_FLOAT_EQ(qrv::triangleWave(qrv::kHalfPi), 1.f);
  EXPECT_FLOAT_EQ(qrv::triangleWave(-qrv::kHalfPi), -1.f);
  EXPECT_NEAR(qrv::triangleWave(qrv::kPi), 0.f, 1e-6f);
  EXPECT_NEAR(qrv::triangleWave(-qrv::kPi), 0.f, 1e-6f);
  // Past pi/2 the wave falls again: 2 - 2 / 1.5708 is about 0.727.
  EXPECT_FLOAT_EQ(qrv::triangleWave(2.f), 2.f - 2.f / qrv::kHalfPi);
}

// Square and saw approach their targets through the smoother instead of jumping.
TEST(Lfo, SquareAndSawGlideTowardTheirTargets) {
  const float c = 0.99f, g = 0.01f;
  float square = 0.f, saw = 0.f;
  // Since c + g = 1, each step closes 1% of the gap, and after 2000 steps about 2e-9 of it is
  // left. The null table means that these two waves must not read it.
  for (int i = 0; i < 2000; ++i) {
    square = qrv::lfoStep(qrv::kSquareWave, square, 0.5f, nullptr, 0, c, g);
    saw = qrv::lfoStep(qrv::kSawWave, saw, -qrv::kHalfPi, nullptr, 0, c, g);
    ASSERT_LE(square, 1.f);
  }
  EXPECT_NEAR(square, 1.f, 1e-4f);
  EXPECT_NEAR(saw, -0.5f, 1e-4f);
  EXPECT_NEAR(qrv::lfoStep(qrv::kSquareWave, 0.f, -0.5f, nullptr, 0, c, g), -g, 1e-9f);
}

TEST(Lfo, PhaseWrapsAbovePi) {
  EXPECT_FLOAT_EQ(qrv::advancePhase(3.f, 0.2f), 3.2f - qrv::kTwoPi);
  EXPECT_EQ(qrv::advancePhase(1.f, 0.5f), 1.5f);
  EXPECT_EQ(qrv::advancePhase(qrv::kPi, 0.f), qrv::kPi);  // only above pi
}

// Compares bits because == takes -0 and +0 as equal and a NaN as unequal to itself.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The lane forms give each lane the scalar form's bits, at the wrap, the wave's corners, outside
// the range, for -0 and for NaN.
TEST(Lfo, LanesGiveTheScalarBits) {
  const auto table = sineTable();
  const float inf = std::numeric_limits<float>::infinity();
  const float phases[] = {0.f,    -0.f,   qrv::kPi, -qrv::kPi,    qrv::kHalfPi, -qrv::kHalfPi,
                          3.14f,  -3.14f, 1e-30f,   0.7f,         -2.5f,        100.f,
                          -100.f, inf,    -inf,     std::nanf("")};
  const float c = 0.99f, g = 0.01f, inc = 0.05f;
  for (long wave : {qrv::kSineWave, qrv::kSquareWave, qrv::kTriangleWave, qrv::kSawWave})
    for (float left : phases)
      for (float right : phases) {
        // The two lanes start from different values, so a swap of the lanes would show, as would a
        // NaN in one reaching the other.
        const float lfoL = 0.3f, lfoR = -0.7f;
        const qrv::Lanes v = qrv::lfoStep(wave, qrv::lanes(lfoL, lfoR), qrv::lanes(left, right),
                                          table.data(), 1000, c, g);
        const qrv::Lanes p = qrv::advancePhase(qrv::lanes(left, right), inc);
        EXPECT_TRUE(
            sameBits(qrv::leftLane(v), qrv::lfoStep(wave, lfoL, left, table.data(), 1000, c, g)))
            << wave << " " << left;
        EXPECT_TRUE(
            sameBits(qrv::rightLane(v), qrv::lfoStep(wave, lfoR, right, table.data(), 1000, c, g)))
            << wave << " " << right;
        EXPECT_TRUE(sameBits(qrv::leftLane(p), qrv::advancePhase(left, inc))) << left;
        EXPECT_TRUE(sameBits(qrv::rightLane(p), qrv::advancePhase(right, inc))) << right;
      }
}

}  // namespace
