#include <algorithm>
#include <cmath>

#include "tests/effect/engine_fixture.h"
#include "util/stepped.h"

namespace {

std::vector<float> sine(std::size_t n, float hz, float level = 0.5f) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = level * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100.f);
  return v;
}

std::size_t peakIndex(const std::vector<float>& v, std::size_t from, std::size_t to) {
  std::size_t best = from;
  for (std::size_t i = from; i < to; ++i)
    if (std::fabs(v[i]) > std::fabs(v[best])) best = i;
  return best;
}

// Wet only, clock off, 1000 ms range.
class DelayTest : public EngineTest {
 protected:
  void makeDirect(std::initializer_list<std::pair<int, float>> more = {}) {
    make();
    settle({{qrv::kVcoOn, 0.f},
            {qrv::kMainMix, 1.f},
            {qrv::kDlyLRange, 0.5f},
            {qrv::kDlyRRange, 0.5f}});
    settle(more);
  }
};

// A change of time fades the old echo out over 100 ms, jumps, and fades the new one in: the
// step between two output samples never exceeds what the sine itself does.
TEST_F(DelayTest, TimeChangeFadesWithoutClicks) {
  makeDirect({{qrv::kDlyLTime, 0.5f}, {qrv::kDlyRTime, 0.5f}});
  const auto in = sine(44100 * 2, 440.f);
  std::vector<float> l1, l2;
  {
    std::vector<float> first(in.begin(), in.begin() + 44100);
    l1 = run(first, first).first;
  }
  effect->setParameter(qrv::kDlyLTime, 0.3f);
  std::vector<float> second(in.begin() + 44100, in.end());
  l2 = run(second, second).first;
  const float maxSineStep = 0.5f * 6.2831853f * 440.f / 44100.f;
  float maxStep = 0.f;
  for (std::size_t i = 1; i < l2.size(); ++i)
    maxStep = std::max(maxStep, std::fabs(l2[i] - l2[i - 1]));
  EXPECT_LE(maxStep, maxSineStep * 1.05f);
  // 100 ms in, the echo is down to -60 dB; 100 ms after the jump it is back in full.
  const float fadeOut =
      *std::max_element(l2.begin() + 4400, l2.begin() + 4410,
                        [](float a, float b) { return std::fabs(a) < std::fabs(b); });
  EXPECT_LT(std::fabs(fadeOut), 0.5f * 0.0012f);
  float restored = 0.f;
  for (std::size_t i = 9000; i < 9200; ++i) restored = std::max(restored, std::fabs(l2[i]));
  EXPECT_NEAR(restored, 0.5f, 0.01f);
}

TEST_F(DelayTest, FeedbackAtFullIsHeldWithinFullScale) {
  makeDirect({{qrv::kDlyLFb, 1.f},
              {qrv::kDlyRFb, 1.f},
              {qrv::kDlyLTime, 0.002f},
              {qrv::kDlyRTime, 0.003f},
              {qrv::kMainIn, 1.f}});
  std::vector<float> loud(44100);
  for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 7) % 2 ? 1.f : -1.f;
  for (int pass = 0; pass < 5; ++pass) {
    run(loud, loud);
    for (int c = 0; c < 2; ++c) ASSERT_LE(std::fabs(QRVProbe::channel(*effect, c).fbSignal), 1.f);
  }
}

struct PanCase {
  float panL, panR;
  bool leftFeedsRight, rightFeedsLeft, leftFeedsLeft, rightFeedsRight;
};

// An impulse into one line only; the second echo (one pass plus the one-sample tap) tells
// where its feedback went.
TEST_F(DelayTest, FeedbackPanRoutesTheLoop) {
  const PanCase cases[] = {
      {0.f, 1.f, false, false, true, true},  // each line feeds itself
      {1.f, 0.f, true, true, false, false},  // ping-pong
      {0.f, 0.f, false, true, true, false},  // both feed the left line
  };
  for (const PanCase& c : cases) {
    for (int source = 0; source < 2; ++source) {
      makeDirect({{qrv::kDlyLFb, 0.5f},
                  {qrv::kDlyRFb, 0.5f},
                  {qrv::kDlyLFbPan, c.panL},
                  {qrv::kDlyRFbPan, c.panR},
                  {qrv::kDlyLTime, 0.1f},
                  {qrv::kDlyRTime, 0.1f}});
      const auto in = impulse(9000), silent = std::vector<float>(9000, 0.f);
      auto [l, r] = source == 0 ? run(in, silent) : run(silent, in);
      const bool toLeft = std::fabs(l[8821]) > 0.1f;
      const bool toRight = std::fabs(r[8821]) > 0.1f;
      if (source == 0) {
        EXPECT_EQ(toLeft, c.leftFeedsLeft) << c.panL << " " << c.panR;
        EXPECT_EQ(toRight, c.leftFeedsRight) << c.panL << " " << c.panR;
      } else {
        EXPECT_EQ(toLeft, c.rightFeedsLeft) << c.panL << " " << c.panR;
        EXPECT_EQ(toRight, c.rightFeedsRight) << c.panL << " " << c.panR;
      }
    }
  }
}

TEST_F(DelayTest, InversionsActOnFeedbackOrOnTheWetSignal) {
  makeDirect({{qrv::kDlyLFb, 0.5f}, {qrv::kDlyLFbInv, 0.75f}, {qrv::kDlyLTime, 0.1f}});
  auto l = run(impulse(9000), std::vector<float>(9000, 0.f)).first;
  EXPECT_GT(l[4410], 0.9f);
  EXPECT_LT(l[8821], -0.4f);  // the fed-back pass changes sign
  makeDirect({{qrv::kDlyLFb, 0.5f}, {qrv::kDlyLDlyInv, 0.75f}, {qrv::kDlyLTime, 0.1f}});
  l = run(impulse(9000), std::vector<float>(9000, 0.f)).first;
  EXPECT_LT(l[4410], -0.9f);
  EXPECT_LT(l[8821], -0.4f);  // every echo inverted, the loop itself not
}

struct ClockCase {
  float manual;
  std::size_t expectedDelay;  // samples for a 1000 ms setting
};

class ClockTest : public DelayTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, ClockStepScalesTheDelay) {
  const ClockCase c = GetParam();
  makeDirect({{qrv::kVcoOn, 0.75f},
              {qrv::kModOn, 0.f},
              {qrv::kVcoMod, 0.5f},
              {qrv::kVcoManual, c.manual},
              {qrv::kDlyLTime, 1.f},
              {qrv::kDlyRTime, 1.f}});
  const auto l = run(impulse(100000), impulse(100000)).first;
  const std::size_t peak = peakIndex(l, 1000, l.size());
  // The anti-alias filters add a few samples and the interpolation a few ticks.
  EXPECT_NEAR(static_cast<double>(peak), static_cast<double>(c.expectedDelay), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Steps, ClockTest,
                         ::testing::Values(ClockCase{1.f, 22050}, ClockCase{0.5f, 44100},
                                           ClockCase{0.f, 88200}));

// With drive 16 a steady loud input enters the line with an average magnitude of 1/16 of its
// driven level, that is at most 1.
TEST_F(DelayTest, DriveLimiterHoldsTheLineInput) {
  makeDirect({{qrv::kDrvOn, 0.75f},
              {qrv::kDrvGain, 1.f},
              {qrv::kDlyLTime, 0.f},
              {qrv::kDlyRTime, 0.f},
              {qrv::kMainIn, 0.5f}});
  const auto in = std::vector<float>(4096, 0.5f);
  const auto l = run(in, in).first;
  EXPECT_NEAR(l.back(), 1.f / 16.f, 1e-4f);
}

}  // namespace
