#include "effect/dsp/clockedline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(CatmullRom, PassesThroughTheInnerPoints) {
  const qrv::CatmullRomCoeffs c(1.f, 2.f, 4.f, 8.f);
  EXPECT_EQ(c.at(0.f), 2.f);
  EXPECT_FLOAT_EQ(c.at(1.f), 4.f);
  // Linear data is reproduced exactly in between.
  const qrv::CatmullRomCoeffs line(0.f, 1.f, 2.f, 3.f);
  EXPECT_FLOAT_EQ(line.at(0.25f), 1.25f);
}

struct Line {
  explicit Line(long n) : data(static_cast<std::size_t>(n), 0.f), length(n) {}
  qrv::DelayLine view() { return {data.data(), length, writePos, readPos}; }
  std::vector<float> data;
  long length;
  long writePos = 0;
  long readPos = 0;
};

TEST(DelayLine, DirectReadLagsByTheDistance) {
  Line l(100);
  l.readPos = 100 - 10;  // 10 slots behind
  std::vector<float> out;
  for (int i = 0; i < 200; ++i) out.push_back(l.view().writeRead(i == 3 ? 1.f : 0.f));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(out[static_cast<std::size_t>(i)], i == 13 ? 1.f : 0.f);
  EXPECT_EQ(l.writePos, 0);  // wrapped twice
}

// An impulse through the clocked line: at step 1 it takes the slot distance plus the two
// samples of the interpolation histories; at step 2 the line runs twice as fast, so the slot
// distance takes half the time.
TEST(VariableClock, DelayFollowsTheStep) {
  for (auto [step, expected] : {std::pair{1.f, 42}, std::pair{2.f, 22}}) {
    Line l(1000);
    l.readPos = 1000 - 40;
    qrv::VariableClock clock;
    int peakAt = -1;
    float peak = 0.f;
    for (int i = 0; i < 200; ++i) {
      qrv::pushHistory(clock.inHist, i == 0 ? 1.f : 0.f);
      const float y = clock.run(l.view(), step);
      ASSERT_TRUE(std::isfinite(y));
      if (y > peak) {
        peak = y;
        peakAt = i;
      }
    }
    EXPECT_NEAR(peakAt, expected, 1) << step;
    EXPECT_NEAR(peak, 1.f, 0.02f) << step;
    EXPECT_LT(clock.phase, 1.f);
  }
}

}  // namespace
