#include <cmath>

#include "tests/effect/engine_fixture.h"
#include "util/stepped.h"

namespace {

using qrv::long2float;

float rms(const std::vector<float>& v, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < v.size(); ++i) sum += static_cast<double>(v[i]) * v[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(v.size() - from)));
}

std::vector<float> sine(std::size_t n, float hz) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100.f);
  return v;
}

// The filter on the input, heard through the dry path only.
class FilterTest : public EngineTest {
 protected:
  float throughFilter(long type, float cutoffValue, float resonance, float hz) {
    make();
    settle({{qrv::kMainMix, 0.f},
            {qrv::kFltOn, 0.75f},
            {qrv::kFltMode, long2float(0, 3)},
            {qrv::kFltType, long2float(type, 3)},
            {qrv::kFltCutoff, cutoffValue},
            {qrv::kFltRes, resonance}});
    const auto in = sine(22050, hz);
    return rms(run(in, in).first, 11025) / rms(in, 11025);
  }
};

TEST_F(FilterTest, ResponsesOfTheThreeTypes) {
  struct Case {
    long type;
    float cutoff;  // normalised: 0 is 50 Hz, 1 is 16000 Hz
    float hz;
    float minGain, maxGain;
  };
  const Case cases[] = {
      {0, 0.f, 1000.f, 0.f, 0.01f},  // low-pass at 50 Hz stops 1 kHz
      {0, 1.f, 1000.f, 0.9f, 1.1f},  // and at 16 kHz passes it
      {2, 0.f, 1000.f, 0.9f, 1.1f},  // high-pass at 50 Hz passes 1 kHz
      {2, 1.f, 200.f, 0.f, 0.02f},   // and at 16 kHz stops 200 Hz
      {1, 0.f, 3000.f, 0.f, 0.05f},  // band-pass at 50 Hz stops 3 kHz
  };
  for (const Case& c : cases) {
    const float gain = throughFilter(c.type, c.cutoff, 0.f, c.hz);
    EXPECT_GE(gain, c.minGain) << c.type << " " << c.hz;
    EXPECT_LE(gain, c.maxGain) << c.type << " " << c.hz;
  }
}

// Without damping only the cubic term bounds the filter; a hot input at the highest cutoff
// must not make it run away (input gain 4 on a full-scale square).
TEST_F(FilterTest, StaysBoundedWithoutDamping) {
  for (long type = 0; type < 3; ++type) {
    make();
    settle({{qrv::kMainMix, 0.f},
            {qrv::kFltOn, 0.75f},
            {qrv::kFltType, long2float(type, 3)},
            {qrv::kFltCutoff, 1.f},
            {qrv::kFltRes, 1.f},
            {qrv::kMainIn, 1.f}});
    std::vector<float> loud(44100);
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 3) % 2 ? 1.f : -1.f;
    const auto out = run(loud, loud).first;
    for (float x : out) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) < 50.f) << type << " " << x;
  }
}

// LFO shapes through the clock modulation: with the clock on and one octave of modulation
// depth, the clock factor is 2^lfo.
class LfoTest : public EngineTest {
 protected:
  std::vector<float> lfoTrace(long wave, float offset, std::size_t n) {
    make();
    settle({{qrv::kModOn, 0.75f},
            {qrv::kModSource, 0.f},
            {qrv::kVcoMod, 1.f},
            {qrv::kModLfoWave, long2float(wave, 5)},
            {qrv::kModLfoRate, 0.5f},
            {qrv::kModLfoOffset, offset}});
    std::vector<float> trace;
    std::vector<float> silent(1, 0.f);
    for (std::size_t i = 0; i < n; ++i) {
      run(silent, silent, 1);
      trace.push_back(QRVProbe::channel(*effect, qrv::kLeft).lfo);
      trace.push_back(QRVProbe::channel(*effect, qrv::kRight).lfo);
    }
    return trace;
  }
};

TEST_F(LfoTest, ShapesStayInRangeAndSquareIsSmoothed) {
  for (long wave = 0; wave < 5; ++wave) {
    const auto t = lfoTrace(wave, 0.3f, 20000);
    for (float v : t) ASSERT_LE(std::fabs(v), 1.0001f) << wave;
  }
  // The square approaches its level through the 30 Hz smoother instead of jumping.
  const auto sq = lfoTrace(1, 0.5f, 64);
  EXPECT_GT(std::fabs(sq[0]), 0.f);
  EXPECT_LT(std::fabs(sq[0]), 0.05f);
  EXPECT_GT(std::fabs(sq[126]), std::fabs(sq[0]));
}

TEST_F(LfoTest, OffsetSharesOrSplitsThePhase) {
  const auto same = lfoTrace(0, 0.5f, 500);  // sine, no offset
  for (std::size_t i = 0; i < same.size(); i += 2) ASSERT_EQ(same[i], same[i + 1]);
  const auto random = lfoTrace(4, 0.5f, 20000);  // random, shared values
  for (std::size_t i = 0; i < random.size(); i += 2) ASSERT_EQ(random[i], random[i + 1]);
  const auto apart = lfoTrace(4, 0.8f, 20000);
  bool differ = false;
  for (std::size_t i = 0; i < apart.size(); i += 2) differ |= apart[i] != apart[i + 1];
  EXPECT_TRUE(differ);
  // At offset 1.0 the right channel leads by pi: the sine values are opposite.
  const auto opposite = lfoTrace(0, 1.f, 300);
  for (std::size_t i = 0; i < opposite.size(); i += 2)
    ASSERT_NEAR(opposite[i], -opposite[i + 1], 0.02f);
}

// From bar 1 at 120 BPM with numerator 1, a new random step starts at each bar line (every two
// seconds, 88200 samples); the slow rate adds no step of its own within five seconds. The step
// falls on the sample before the bar line, so in the block that holds sample 88200k - 1.
TEST_F(LfoTest, RandomStepsFallOnBarLines) {
  make();
  settle({{qrv::kModOn, 0.75f},
          {qrv::kModLfoWave, long2float(4, 5)},
          {qrv::kModLfoRate, 0.f},
          {qrv::kModLfoNum, long2float(0, 5)}});
  constexpr int kBlock = 441;
  const std::vector<float> silent(kBlock, 0.f);
  std::vector<int> changedBlocks;
  for (int b = 0; b < 500; ++b) {
    setTempo(120, b * 0.02);  // quarter notes at the block start
    const float before = QRVProbe::channel(*effect, qrv::kLeft).lfo;
    run(silent, silent, kBlock);
    if (QRVProbe::channel(*effect, qrv::kLeft).lfo != before) changedBlocks.push_back(b);
  }
  EXPECT_EQ(changedBlocks, (std::vector<int>{199, 399}));
}

}  // namespace
