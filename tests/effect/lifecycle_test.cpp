#include <atomic>
#include <cmath>
#include <thread>

#include "tests/effect/engine_fixture.h"

namespace {

TEST_F(EngineTest, ConstructionStateAt44100) {
  QRV& e = make();
  EXPECT_EQ(e.getSampleRateInUse(), 44100.f);
  EXPECT_EQ(e.getDelayLength(), 220501);
  EXPECT_EQ(e.getMeterLength(), 1024);
  EXPECT_EQ(e.getEnvLength(), 4);
  EXPECT_EQ(e.getReverbMask(), 32767);
  EXPECT_EQ(e.getPresetNo(), 0);
  EXPECT_EQ(e.getAeffect()->numInputs, 2);
  EXPECT_EQ(e.getAeffect()->numOutputs, 2);
  EXPECT_EQ(e.getAeffect()->uniqueID, vstFourCC('T', 'Q', '5', 'N'));
  EXPECT_TRUE(e.getAeffect()->flags & effFlagsCanReplacing);
  EXPECT_TRUE(e.getAeffect()->flags & effFlagsProgramChunks);
  // Preset 0: both lines at 0.4 of the 5000 ms range.
  EXPECT_FLOAT_EQ(e.getDelayTimeMs(qrv::kLeft), 2000.f);
  EXPECT_FLOAT_EQ(e.getDelayTimeMs(qrv::kRight), 2000.f);
}

struct RateCase {
  float requested;
  float used;
  long delayLength;
  std::int32_t mask;
  long envLength;
};

class ResumeRate : public EngineTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ResumeRate, RebuildsForTheAcceptedRate) {
  const RateCase c = GetParam();
  QRV& e = make(c.requested);
  EXPECT_EQ(e.getSampleRateInUse(), c.used);
  EXPECT_EQ(e.getDelayLength(), c.delayLength);
  EXPECT_EQ(e.getReverbMask(), c.mask);
  EXPECT_EQ(e.getEnvLength(), c.envLength);
}

INSTANTIATE_TEST_SUITE_P(Rates, ResumeRate,
                         ::testing::Values(RateCase{48000, 48000, 240001, 32767, 4},
                                           RateCase{96000, 96000, 480001, 65535, 8},
                                           RateCase{192000, 192000, 960001, 131071, 16},
                                           RateCase{200000, 200000, 1000001, 131071, 16},
                                           RateCase{4096, 4096, 20481, 32767, 2},
                                           RateCase{4095, 44100, 220501, 32767, 4},
                                           RateCase{200001, 44100, 220501, 32767, 4},
                                           RateCase{0, 44100, 220501, 32767, 4},
                                           RateCase{44100.5f, 44100.5f, 220501, 32767, 4}));

TEST_F(EngineTest, ResumeAtTheSameRateKeepsTheLinesButClearsTheSignal) {
  QRV& e = make();
  const float* line = QRVProbe::channel(e, qrv::kLeft).line;
  settle({{qrv::kMainMix, 1.f}, {qrv::kVcoOn, 0.f}});
  auto [l, r] = run(std::vector<float>(256, 0.5f), std::vector<float>(256, 0.5f));
  e.resume();
  EXPECT_EQ(QRVProbe::channel(e, qrv::kLeft).line, line);
  for (long i = 0; i < e.getDelayLength(); ++i) ASSERT_EQ(line[i], 0.f) << i;
}

TEST_F(EngineTest, OutputLatencyChoosesTheMeterLength) {
  const std::pair<VstInt32, long> cases[] = {{0, 1024}, {44101, 1024}, {44100, 44100},
                                             {1, 1},    {-5, 1024},    {256, 256}};
  for (auto [latency, expected] : cases) {
    host.setOutputLatency(latency);
    QRV& e = make();
    EXPECT_EQ(e.getMeterLength(), expected) << latency;
  }
}

TEST_F(EngineTest, HostReportingVersionZeroGetsNoEffect) {
  host.setVersion(0);
  EXPECT_EQ(createEffectInstance(qrv::host::TestHost::callback()), nullptr);
}

TEST_F(EngineTest, LowRatesKeepTheAntiAliasFilterAStableLowPass) {
  for (float fs : {4096.f, 8000.f, 22050.f, 28000.f, 44100.f, 96000.f}) {
    QRV& e = make(fs);
    const qrv::AliasCoeffs& k = QRVProbe::alias(e);
    // Poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
    EXPECT_LT(std::fabs(k.a2), 1.f) << fs;
    EXPECT_LT(std::fabs(k.a1), 1.f + k.a2) << fs;
    // Unity gain at DC, a zero at half the rate.
    EXPECT_NEAR((k.b0 + k.b1 + k.b2) / (1.f + k.a1 + k.a2), 1.f, 1e-4f) << fs;
    EXPECT_NEAR(k.b0 - k.b1 + k.b2, 0.f, 1e-6f) << fs;
  }
}

// Resumes that change the rate race with parameter writes on another thread that read the rate
// and the envelope length (as a MIDI control change of "Mod LfoRate" or "Mod EnvSpeed" does).
// The thread sanitizer build checks the accesses; once both stop, every value derived from
// them belongs to the rate and length in use.
TEST_F(EngineTest, ParameterWritesRacingRateChangesEndWithTheCurrentRate) {
  QRV& e = make();
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    float v = 0.f;
    while (!stop.load()) {
      e.setParameter(qrv::kModLfoRate, v);
      e.setParameter(qrv::kModEnvSpeed, v);
      e.setParameter(qrv::kFltCutoff, v);
      v = v >= 1.f ? 0.f : v + 0.0625f;
    }
  });
  for (int i = 0; i < 100; ++i) {
    const float rate = i % 2 ? 96000.f : 22050.f;
    host.setSampleRate(rate);
    e.setSampleRate(rate);
    e.resume();
  }
  stop = true;
  writer.join();

  const double fs = e.getSampleRateInUse();
  EXPECT_EQ(QRVProbe::lfoPhaseInc(e),
            static_cast<float>(static_cast<double>(QRVProbe::lfoRate(e)) * qrv::kTwoPiD / fs));
  const float coeff =
      std::exp((-1000.f * qrv::kTwoPi) / (QRVProbe::envSpeedMs(e) * e.getSampleRateInUse()));
  EXPECT_EQ(QRVProbe::envCoeff(e), coeff);
  EXPECT_EQ(QRVProbe::envGain(e), (1.f - coeff) / static_cast<float>(e.getEnvLength()));
  EXPECT_LE(QRVProbe::cutoff(e), 0.5f * e.getSampleRateInUse());
}

// After a flush the filter's first step sees the cutoff modulation at 0: a cutoff of 0 leaves
// the low-pass at rest for that sample and lets the high-pass through unchanged.
TEST_F(EngineTest, FirstFilteredSampleAfterAFlushRunsWithTheCutoffAtZero) {
  for (auto [type, expected] : {std::pair{0.1f, 0.f}, std::pair{0.9f, 0.5f}}) {
    make();
    settle({{qrv::kFltOn, 0.75f},
            {qrv::kFltMode, 0.1f},
            {qrv::kFltType, type},
            {qrv::kMainMix, 0.f},
            {qrv::kMainIn, 0.5f}});
    auto [l, r] = run({0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_EQ(l[0], expected) << type;
    EXPECT_NE(l[1], expected) << type;  // the modulation step has set it to 1 since
    EXPECT_TRUE(std::isfinite(l[1]));
  }
}

}  // namespace
