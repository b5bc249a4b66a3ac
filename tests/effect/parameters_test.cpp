/*
 * Checks how normalised parameter values turn into the values the engine works with, without
 * running audio. Tests write through setParameter() or a preset load, then compare three views of
 * the result: the working value seen through QRVProbe, the value the host reads back, and the
 * record of the current preset in the bank. Several parameters rewrite others, as delay mode and
 * range do with the stored time, so the order of writes within a test is part of what it sets up.
 * Tempo comes from the test host and has to be set before the resume that precedes a note-time
 * reading.
 */
#include <cmath>
#include <functional>

#include "tests/common/storerecords.h"
#include "tests/effect/engine_fixture.h"
#include "util/stepped.h"

namespace {

using qrv::float2long;
using qrv::long2float;

// One row writes value to the parameter at index and compares what read returns with expected. A
// tolerance of 0 demands the exact float; the small ones leave room for rounding in the
// derivation.
struct Derivation {
  const char* what;
  int index;
  float value;
  std::function<float(const QRV&)> read;
  float expected;
  float tolerance;
};

TEST_F(EngineTest, WorkingValuesAtTheirEdges) {
  const Derivation cases[] = {
      {"in gain unity", qrv::kMainIn, 0.5f, QRVProbe::inGain, 1.f, 0},
      {"in gain max", qrv::kMainIn, 1.f, QRVProbe::inGain, 4.f, 0},
      {"in gain zero", qrv::kMainIn, 0.f, QRVProbe::inGain, 0.f, 0},
      {"out gain", qrv::kMainOut, 0.25f, QRVProbe::outGain, 0.25f, 0},
      {"cutoff top", qrv::kFltCutoff, 1.f, QRVProbe::cutoff, 16000.f, 0},
      {"cutoff bottom", qrv::kFltCutoff, 0.f, QRVProbe::cutoff, 50.f, 1e-3f},
      {"resonance floor", qrv::kFltRes, 0.f, QRVProbe::resonance, 0.05f, 0},
      {"resonance", qrv::kFltRes, 0.7f, QRVProbe::resonance, 0.7f, 0},
      {"lfo rate floor", qrv::kModLfoRate, 0.f, QRVProbe::lfoRate, 0.01f, 0},
      {"lfo rate top", qrv::kModLfoRate, 1.f, QRVProbe::lfoRate, 15.f, 1e-5f},
      {"lfo offset", qrv::kModLfoOffset, 1.f, QRVProbe::lfoOffset, 1.5707964f, 1e-6f},
      {"drive", qrv::kDrvGain, 1.f, QRVProbe::driveGain, 16.f, 1e-5f},
      {"drive off", qrv::kDrvGain, 0.f, QRVProbe::driveGain, 1.f, 0},
      {"sens", qrv::kModSens, 0.5f, QRVProbe::modSens, 4.f, 1e-5f},
      {"env speed", qrv::kModEnvSpeed, 1.f, QRVProbe::envSpeedMs, 1000.f, 0},
      {"vco manual", qrv::kVcoManual, 0.f, QRVProbe::vcoManual, -1.f, 0},
      {"filter type last step", qrv::kFltType, 1.f,
       [](const QRV& e) { return static_cast<float>(QRVProbe::fltType(e)); }, 2.f, 0},
      {"wave of NaN", qrv::kModLfoWave, std::nanf(""),
       [](const QRV& e) { return static_cast<float>(QRVProbe::lfoWave(e)); }, 0.f, 0},
      {"wave of huge", qrv::kModLfoWave, 1e30f,
       [](const QRV& e) { return static_cast<float>(QRVProbe::lfoWave(e)); }, 4.f, 0},
      {"den last step", qrv::kDlyLDen, 1.f,
       [](const QRV& e) { return static_cast<float>(QRVProbe::den(e, 0)); }, 12.f, 0},
      {"den negative", qrv::kDlyRDen, -7.f,
       [](const QRV& e) { return static_cast<float>(QRVProbe::den(e, 1)); }, 0.f, 0},
      {"fb inversion", qrv::kDlyLFbInv, 0.75f, [](const QRV& e) { return QRVProbe::fbSign(e, 0); },
       -1.f, 0},
      {"delay inversion off", qrv::kDlyRDlyInv, 0.25f,
       [](const QRV& e) { return QRVProbe::dlySign(e, 1); }, 1.f, 0},
  };
  // All rows share one effect and nothing is reset between them, so each working value must follow
  // from its own row's write. The rate of 44100 matters to the cutoff rows: half of it is 22050,
  // above the 16000 Hz top.
  QRV& e = make();
  for (const Derivation& c : cases) {
    e.setParameter(c.index, c.value);
    EXPECT_NEAR(c.read(e), c.expected, c.tolerance) << c.what;
    // The parameter reads back as given even where the working value is bounded: 1e30 stays 1e30
    // although the wave is held at step 4. NaN is left out because it compares unequal to itself.
    if (!std::isnan(c.value)) {
      EXPECT_EQ(e.getParameter(c.index), c.value) << c.what;
    }
  }
}

TEST_F(EngineTest, CutoffIsHeldAtHalfTheRateBelow32k) {
  QRV& e = make(22050.f);
  e.setParameter(qrv::kFltCutoff, 1.f);
  // Half of 22050 is 11025, which is below the 16000 Hz that a setting of 1 gives at higher rates.
  EXPECT_EQ(QRVProbe::cutoff(e), 11025.f);
}

// A value v falls in step v * n rounded down, held within 0 to n - 1. With n = 3, 0.6666 gives
// 1.9998 and step 1, 0.6667 gives 2.0001 and step 2, and 1.0 would give 3 but is held at 2.
TEST(SteppedValues, StepsAndCentres) {
  EXPECT_EQ(float2long(1.f, 3), 2);
  EXPECT_EQ(float2long(0.f, 3), 0);
  EXPECT_EQ(float2long(-0.2f, 5), 0);
  EXPECT_EQ(float2long(0.6666f, 3), 1);
  EXPECT_EQ(float2long(0.6667f, 3), 2);
  EXPECT_EQ(float2long(std::nanf(""), 13), 0);
  EXPECT_EQ(float2long(-1e30f, 13), 0);
  EXPECT_EQ(float2long(1e30f, 13), 12);
  // long2float() gives the centre of a step, for example 20.5 / 129 for step 20 of 129, so
  // rounding cannot push the way back into a neighbouring step.
  for (long n : {2L, 3L, 5L, 13L, 129L})
    for (long i = 0; i < n; ++i) EXPECT_EQ(float2long(long2float(i, n), n), i) << n << " " << i;
  EXPECT_FLOAT_EQ(qrv::paramLongToCont(1, 3), 0.5f);
  EXPECT_EQ(qrv::paramContToLong(0.999f, 3), 2);
  EXPECT_EQ(qrv::paramContToLong(1.f, 3), 2);
  EXPECT_EQ(qrv::paramContToLong(-3.f, 3), 0);
  unsigned char word[4] = {1, 2, 3, 4};
  qrv::mySwapBytes(word);
  EXPECT_EQ(word[0], 4);
  EXPECT_EQ(word[3], 1);
}

// Switching to time mode keeps the note time and picks the range that holds it.
TEST_F(EngineTest, ModeToTimeChoosesTheRangeThatHoldsTheNoteTime) {
  // Ranges 0, 1 and 2 reach 100, 1000 and 5000 ms, and the stored time is the note time divided by
  // the range chosen: 1500 / 5000 = 0.3, 250 / 1000 = 0.25. The last row sits on a limit: 100 ms
  // still belongs to range 0 and is stored as 1.
  struct Case {
    float tempo;
    float num;  // normalised numerator and denominator settings
    float den;
    long range;
    float storedTime;
  };
  // A whole note lasts 240 / BPM seconds.
  const Case cases[] = {
      {120, long2float(1, 5), long2float(3, 13), 2, 0.3f},   // 3/4 = 1500 ms
      {120, long2float(0, 5), long2float(5, 13), 1, 0.25f},  // 1/8 = 250 ms
      {300, long2float(0, 5), long2float(5, 13), 0, 1.f},    // 1/8 at 300 BPM = 100 ms
  };
  QRV& e = make();
  for (const Case& c : cases) {
    setTempo(c.tempo);
    // No block is processed here, so resuming is the step between a new tempo and the reading of
    // the note time.
    e.resume();
    e.setParameter(qrv::kDlyLNum, c.num);
    e.setParameter(qrv::kDlyLDen, c.den);
    e.setParameter(qrv::kDlyLMode, 0.75f);
    // The note time has to be read while note mode is on, since the next write leaves that mode
    // and turns the time into range and stored value.
    const float noteMs = e.getDelayTimeMs(qrv::kLeft);
    e.setParameter(qrv::kDlyLMode, 0.25f);
    EXPECT_EQ(e.getDelayTimeMs(qrv::kLeft), noteMs);
    EXPECT_EQ(float2long(e.getParameter(qrv::kDlyLRange), 3), c.range) << noteMs;
    EXPECT_NEAR(e.getParameter(qrv::kDlyLTime), c.storedTime, 1e-6f) << noteMs;
    // The current preset holds the rewritten values too.
    const auto preset = static_cast<int>(e.getPresetNo());
    EXPECT_EQ(e.bank().getValue(preset, qrv::kDlyLRange), e.getParameter(qrv::kDlyLRange));
    EXPECT_EQ(e.bank().getValue(preset, qrv::kDlyLTime), e.getParameter(qrv::kDlyLTime));
  }
}

TEST_F(EngineTest, RangeChangeKeepsTheTimeWhenItFits) {
  struct Case {
    long fromRange;
    float time;  // stored normalised time in the old range
    long toRange;
    float expectedMs;
    float expectedStored;
  };
  // A time that fits is kept by rescaling it: 0.5 of 100 ms is 50 ms, stored as 50 / 1000 = 0.05
  // in the longer range. One that doesn't fit ends at the new maximum.
  const Case cases[] = {
      {2, 0.4f, 0, 100.f, 1.f},     // 2000 ms into 100 ms: the range's maximum
      {0, 0.5f, 1, 50.f, 0.05f},    // 50 ms into 1000 ms
      {1, 0.25f, 2, 250.f, 0.05f},  // 250 ms into 5000 ms
  };
  QRV& e = make();
  // Time mode is set first because note mode ignores writes to the time.
  e.setParameter(qrv::kDlyRMode, 0.25f);
  for (const Case& c : cases) {
    // The old range goes in before the time; the other way round, the range change would rewrite
    // the time just stored.
    e.setParameter(qrv::kDlyRRange, long2float(c.fromRange, 3));
    e.setParameter(qrv::kDlyRTime, c.time);
    e.setParameter(qrv::kDlyRRange, long2float(c.toRange, 3));
    EXPECT_NEAR(e.getDelayTimeMs(qrv::kRight), c.expectedMs, 1e-3f);
    EXPECT_NEAR(e.getParameter(qrv::kDlyRTime), c.expectedStored, 1e-6f);
    EXPECT_EQ(e.bank().getValue(static_cast<int>(e.getPresetNo()), qrv::kDlyRTime),
              e.getParameter(qrv::kDlyRTime));
  }
}

// Preset 1 (note mode, 1/4) with the denominator at 1/2, then time mode: the host reads and
// the user hears 1000 ms, and a session reopened from the chunk plays 1000 ms as well. The
// host is told nothing of the rewritten values.
TEST_F(EngineTest, ModeSwitchSurvivesAChunkRoundTrip) {
  setTempo(120.0);
  QRV& e = make();
  e.setPresetNo(1);
  // At 120 BPM a whole note lasts 2000 ms, so 1/2 gives the 1000 ms expected below.
  e.setParameter(qrv::kDlyLDen, long2float(1, 13));
  // Loading a preset makes the host record a display update, so the list is emptied to let the
  // check below cover the mode switch alone.
  host.clearEvents();
  e.setParameter(qrv::kDlyLMode, 0.25f);
  EXPECT_FLOAT_EQ(e.getDelayTimeMs(qrv::kLeft), 1000.f);
  EXPECT_TRUE(host.events().empty());

  void* data = nullptr;
  const VstInt32 size = e.getChunk(&data, false);
  // The chunk's memory belongs to the effect that returned it, so the bytes are copied before
  // another effect reads them.
  const std::vector<unsigned char> chunk(static_cast<unsigned char*>(data),
                                         static_cast<unsigned char*>(data) + size);
  auto reopened = qrv::host::createAttached<QRV>(host);
  reopened->setChunk(const_cast<unsigned char*>(chunk.data()), size, false);
  EXPECT_FLOAT_EQ(reopened->getDelayTimeMs(qrv::kLeft), 1000.f);
  for (int index : {qrv::kDlyLMode, qrv::kDlyLRange, qrv::kDlyLTime})
    EXPECT_EQ(reopened->getParameter(index), e.getParameter(index)) << index;
  // The second effect is not the fixture's, so TearDown() won't detach it; this must happen before
  // it is destroyed at the end of the scope.
  host.detach(reopened->getAeffect());
}

// A cutoff held at half the rate is computed again for the rate of the next resume.
TEST_F(EngineTest, ResumeRecomputesTheCutoffForTheNewRate) {
  QRV& e = make(44100.f);
  e.setParameter(qrv::kFltCutoff, 1.f);
  EXPECT_EQ(QRVProbe::cutoff(e), 16000.f);
  host.setSampleRate(22050.f);
  e.setSampleRate(22050.f);
  // Nothing writes the cutoff parameter after the rate change, so the new value can only come from
  // the resume.
  e.resume();
  EXPECT_EQ(QRVProbe::cutoff(e), 11025.f);
}

TEST_F(EngineTest, NoteModeIgnoresTheTime) {
  QRV& e = make();
  e.setParameter(qrv::kDlyLTime, 0.3f);
  e.setParameter(qrv::kDlyLMode, 0.75f);
  const float noteMs = e.getDelayTimeMs(qrv::kLeft);
  e.setParameter(qrv::kDlyLTime, 0.9f);
  // The write is dropped altogether, not kept for later: the host still reads 0.3 and not 0.9.
  EXPECT_EQ(e.getParameter(qrv::kDlyLTime), 0.3f);
  EXPECT_EQ(e.getDelayTimeMs(qrv::kLeft), noteMs);
}

TEST_F(EngineTest, LfoPhasesFollowWaveAndOffset) {
  QRV& e = make();
  // The offset is set before the wave so that the restarted phases already include it: half of pi
  // to each side of the common phase. A setting of 0.5 means no offset, which brings both sides
  // together again.
  e.setParameter(qrv::kModLfoOffset, 1.f);  // right leads left by pi
  e.setParameter(qrv::kModLfoWave, 0.5f);   // restarts the phases
  EXPECT_EQ(QRVProbe::lfoPhase(e, 0), 0.f);
  EXPECT_FLOAT_EQ(QRVProbe::lfoPhase(e, -1), -1.5707964f);
  EXPECT_FLOAT_EQ(QRVProbe::lfoPhase(e, 1), 1.5707964f);
  e.setParameter(qrv::kModLfoOffset, 0.5f);
  EXPECT_EQ(QRVProbe::lfoPhase(e, -1), QRVProbe::lfoPhase(e, 1));
}

TEST_F(EngineTest, DampingByReverbType) {
  QRV& e = make();
  // The damping is written once, while the type is still spring. The later change of type must
  // derive all three values again from that same setting.
  e.setParameter(qrv::kRvbDamp, 0.f);
  // Spring: p = 0.5^0.01, b = p * 0.7483315.
  const float p = std::pow(0.5f, 0.01f);
  EXPECT_NEAR(QRVProbe::rvbLoopGain(e), 0.7f * p * 0.7483315f, 1e-6f);
  EXPECT_NEAR(QRVProbe::rvbDiffGain(e), 0.3f * p * 0.7483315f, 1e-6f);
  EXPECT_NEAR(QRVProbe::rvbDampCoeff(e), 0.72f, 1e-6f);
  e.setParameter(qrv::kRvbType, 0.75f);
  EXPECT_NEAR(QRVProbe::rvbLoopGain(e), p, 1e-6f);
  EXPECT_NEAR(QRVProbe::rvbDiffGain(e), std::sqrt(std::sqrt(p)), 1e-6f);
  EXPECT_NEAR(QRVProbe::rvbDampCoeff(e), 0.8f, 1e-6f);
}

// While a preset is applied the record is not rewritten, and learn and forget are not served.
TEST_F(EngineTest, PresetSelectionDoesNotWriteBackOrServeForget) {
  QRV& e = make();
  // Writing straight into the record of a preset that isn't current leaves the effect unchanged
  // until setPresetNo(3) reads it.
  qrv::test::records(e)[3].value[qrv::kMainIn] = 0.125f;
  e.beginCancel();
  const long ccBefore = e.getMidiCC(qrv::kMainIn);
  const int displaysBefore = updateDisplays();
  e.setPresetNo(3);
  EXPECT_EQ(e.getPresetNo(), 3);
  EXPECT_EQ(e.getParameter(qrv::kMainIn), 0.125f);
  EXPECT_EQ(e.getMidiCC(qrv::kMainIn), ccBefore);
  // A whole preset load causes one display update, not one for each parameter.
  EXPECT_EQ(updateDisplays(), displaysBefore + 1);
  // A change outside a preset load is stored in the current record and ends forget mode.
  e.setParameter(qrv::kMainIn, 0.75f);
  EXPECT_EQ(qrv::test::records(e)[3].value[qrv::kMainIn], 0.75f);
  EXPECT_EQ(e.getMidiCC(qrv::kMainIn), qrv::kNoController);
  // Forget served the single write above, so this next parameter keeps its controller.
  e.setParameter(qrv::kMainOut, 0.75f);
  EXPECT_NE(e.getMidiCC(qrv::kMainOut), qrv::kNoController);
}

}  // namespace
