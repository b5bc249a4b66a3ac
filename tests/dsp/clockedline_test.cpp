#include "effect/dsp/clockedline.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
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

std::vector<std::uint32_t> bitsOf(const std::vector<float>& v) {
  std::vector<std::uint32_t> bits;
  for (float x : v) bits.push_back(std::bit_cast<std::uint32_t>(x));
  return bits;
}

// The two-lane forms give each channel the bits of the scalar form: outputs, phases, histories,
// line contents and positions, with the lanes ticking alike, apart (one slow, one fast) and
// across jumps of the step; the input carries signed zeros as well as noise; the lines are read
// behind the writes or, in either or both, at the write position (a tick then reads its own
// write). runBoth loads and stores the clocks each sample; the kept lanes go through the whole
// run and are stored at its end.
TEST(VariableClock, TwoLaneFormsAreRunInEachLane) {
  const auto steady = [](int, int) { return 1.25f; };
  const auto apart = [](int, int c) { return c ? 3.7f : 0.3f; };
  const auto crossing = [](int i, int c) { return std::pow(2.f, 1.9f * std::sin(0.01f * i + c)); };
  const auto jumping = [](int i, int c) { return (i / 50 + c) % 2 ? 3.99f : 0.26f; };
  const std::vector<float (*)(int, int)> steps = {steady, apart, crossing, jumping};
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  std::mt19937 noise(3);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  const long readPositions[][2] = {{300, 400}, {0, 0}, {0, 400}};
  for (std::size_t run = 0; run < steps.size() * std::size(readPositions); ++run) {
    const std::size_t s = run % steps.size();
    const long* readPos = readPositions[run / steps.size()];
    std::vector<Line> soloLine = {Line(997), Line(1009)};
    std::vector<Line> pairLine = soloLine, keptLine = soloLine;
    for (int c = 0; c < 2; ++c)
      soloLine[c].readPos = pairLine[c].readPos = keptLine[c].readPos = readPos[c];
    qrv::VariableClock solo[2], pair[2], kept[2];
    qrv::VariableClockLanes keptLanes;
    keptLanes.load(kept[0], kept[1]);
    for (int i = 0; i < 4000; ++i) {
      float x[2], step[2];
      for (int c = 0; c < 2; ++c) {
        x[c] = (i / 500) % 2 ? (i % 3 ? -0.f : 0.f) : u(noise);
        qrv::pushHistory(pair[c].inHist, x[c]);
        qrv::pushHistory(solo[c].inHist, x[c]);
        step[c] = steps[s](i, c);
      }
      float y[2];
      qrv::runBoth(pair[0], pair[1], pairLine[0].view(), pairLine[1].view(), step[0], step[1], y[0],
                   y[1]);
      qrv::pushHistory(keptLanes.inHist, qrv::lanes(x[0], x[1]));
      const qrv::Lanes z =
          keptLanes.run(keptLine[0].view(), keptLine[1].view(), qrv::lanes(step[0], step[1]));
      for (int c = 0; c < 2; ++c) {
        const auto expected = bits(solo[c].run(soloLine[c].view(), step[c]));
        ASSERT_EQ(bits(y[c]), expected) << run << " " << i << " " << c;
        ASSERT_EQ(bits(c ? qrv::rightLane(z) : qrv::leftLane(z)), expected) << run << " " << i;
        ASSERT_EQ(bits(pair[c].phase), bits(solo[c].phase));
        for (const Line* l : {&pairLine[c], &keptLine[c]}) {
          ASSERT_EQ(l->writePos, soloLine[c].writePos);
          ASSERT_EQ(l->readPos, soloLine[c].readPos);
        }
      }
    }
    keptLanes.store(kept[0], kept[1]);
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(bitsOf(pairLine[c].data), bitsOf(soloLine[c].data)) << run;
      EXPECT_EQ(bitsOf(keptLine[c].data), bitsOf(soloLine[c].data)) << run;
      for (const qrv::VariableClock* v : {&pair[c], &kept[c]}) {
        EXPECT_EQ(bits(v->step), bits(solo[c].step));
        EXPECT_EQ(bits(v->phase), bits(solo[c].phase));
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(bits(v->inHist[k]), bits(solo[c].inHist[k]));
          EXPECT_EQ(bits(v->outHist[k]), bits(solo[c].outHist[k]));
        }
      }
    }
  }
}

}  // namespace
