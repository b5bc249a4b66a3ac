/*
 * Checks that note fractions and tempo turn into the right delay times and LFO rates, and that
 * results past a limit are capped and flagged. Most tests set the host tempo, call resume so that
 * the engine takes it, then set stepped parameters and read the derived value back. No audio is
 * run, so resume is what brings in the tempo.
 */
#include <cmath>

#include "tests/effect/engine_fixture.h"
#include "util/stepped.h"

namespace {

using qrv::long2float;

// Steps of the note tables: numerators 1 3 5 7 9, LFO numerators 1 2 3 4 8, denominators
// 1 2 3 4 6 8 12 16 24 32 48 64 96.
struct NoteCase {
  double bpm;
  // Table indexes, not note values: num 4 with den 5 means 9/8.
  long num, den;
  // Whole note is 240000 / bpm ms, so 9/8 at 120 gives 2000 * 9 / 8 = 2250; capped cases hold
  // 5000.
  float expectedMs;
  bool exceeded;
};

TEST_F(EngineTest, DelayNoteTimesAndTheirCap) {
  const NoteCase cases[] = {
      {120, 0, 3, 500.f, false},   // 1/4
      {120, 1, 7, 375.f, false},   // 3/16
      {120, 4, 5, 2250.f, false},  // 9/8
      {120, 4, 0, 5000.f, true},   // 9/1 = 18000 ms
      {30, 0, 0, 5000.f, true},    // 1/1 = 8000 ms
      {400, 0, 12, 6.25f, false},  // 1/96
  };
  QRV& e = make();
  e.setParameter(qrv::kDlyLMode, 0.75f);
  for (const NoteCase& c : cases) {
    setTempo(c.bpm);
    e.resume();
    e.setParameter(qrv::kDlyLNum, long2float(c.num, 5));
    e.setParameter(qrv::kDlyLDen, long2float(c.den, 13));
    EXPECT_NEAR(e.getDelayTimeMs(qrv::kLeft), c.expectedMs, 1e-3f) << c.bpm;
    EXPECT_EQ(e.exceeded(qrv::kTempoLeft), c.exceeded) << c.bpm;
  }
}

// No tempo is set because 9/1 is too long at any: even at 400 bpm it lasts 5400 ms.
TEST_F(EngineTest, ExceededIsAnsweredInTimeModeToo) {
  QRV& e = make();
  e.setParameter(qrv::kDlyLNum, long2float(4, 5));
  e.setParameter(qrv::kDlyLDen, long2float(0, 13));
  EXPECT_TRUE(e.exceeded(qrv::kTempoLeft));
  EXPECT_FALSE(e.exceeded(3));
  EXPECT_FALSE(e.exceeded(0));
}

TEST_F(EngineTest, LfoNoteRatesAndTheirCaps) {
  struct Case {
    double bpm;
    long num, den;
    // The inverse of the note length: 8/1 at 30 bpm lasts 64 s, hence 0.015625 Hz.
    float hz;
    bool exceeded;
  };
  const Case cases[] = {
      {120, 0, 0, 0.5f, false},      // 1/1
      {120, 0, 3, 2.f, false},       // 1/4
      {400, 0, 12, 15.f, true},      // 1/96 = 160 Hz
      {30, 4, 0, 0.015625f, false},  // 8/1
  };
  QRV& e = make();
  e.setParameter(qrv::kModLfoMode, 0.75f);
  for (const Case& c : cases) {
    setTempo(c.bpm);
    e.resume();
    e.setParameter(qrv::kModLfoNum, long2float(c.num, 5));
    e.setParameter(qrv::kModLfoDen, long2float(c.den, 13));
    EXPECT_NEAR(QRVProbe::lfoRate(e), c.hz, 1e-6f) << c.bpm;
    EXPECT_EQ(e.exceeded(qrv::kTempoLfo), c.exceeded) << c.bpm;
  }
}

TEST_F(EngineTest, PanelTempoRoundTrips) {
  QRV& e = make();
  e.setTempo(0.f);
  EXPECT_EQ(e.getBpm(), 30.f);
  e.setTempo(1.f);
  EXPECT_EQ(e.getBpm(), 400.f);
  e.setTempo(0.3712f);
  // Exact equality, so a round trip that loses even the last bit fails.
  EXPECT_EQ(e.getTempo(), 0.3712f);
}

TEST_F(EngineTest, ResumeClampsTheHostTempoEvenWhenItIsZero) {
  QRV& e = make();
  setTempo(0);
  e.resume();
  EXPECT_EQ(e.getBpm(), 30.f);
  setTempo(1000);
  e.resume();
  EXPECT_EQ(e.getBpm(), 400.f);
}

// Applying a preset re-derives note times from the tempo, after every value is in place.
TEST_F(EngineTest, PresetInNoteModeEndsWithTheNoteTime) {
  QRV& e = make();
  setTempo(120);
  e.resume();
  e.setPresetNo(1);  // left line 1/4 in note mode
  EXPECT_NEAR(e.getDelayTimeMs(qrv::kLeft), 500.f, 1e-3f);
}

}  // namespace
