#include <cmath>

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

}  // namespace
