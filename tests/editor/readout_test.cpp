// The idle call: what the readout shows where the mouse is or while a control is held, its
// digits, points and marks, the blink of capped note times, the meters and their fall.
#include <cmath>

#include "tests/editor/support.h"
#include "util/stepped.h"

namespace qrv::editor::test {
namespace {

// Sets parameters, the mouse position and a hand-driven clock, calls idle, and then compares the
// readout's text or the meters' values. The editor brings both up to date in idle, so a check has
// to follow an idle call that comes after the change. ReadoutTest covers what the text shows and
// when it holds or blinks. MeterTest feeds signal through process and uses the clock to measure
// the fall. The point here lies left of the controls and stands for a mouse over nothing.
const CPoint kBackground(5, 100);

class ReadoutTest : public EditorTest {
 protected:
  // Moves the mouse first and idles second, because idle is where the position is turned into
  // text. Calling shown instead reads the text as it stands, without a new idle.
  std::string shownAt(const CPoint& where) {
    hover(where);
    idle();
    return readoutText(*editor);
  }
  std::string shown() { return readoutText(*editor); }
  // Takes positions in the two lists of note values, not the notes themselves: 5 numerators and 13
  // denominators, counted from 0. For a delay, 4 and 0 mean 9/1, and 0 and 3 mean 1/4.
  void noteValue(int numParam, int num, int denParam, int den) {
    fromHost(numParam, long2float(num, 5));
    fromHost(denParam, long2float(den, 13));
  }
};

TEST_F(ReadoutTest, WhatTheMouseIsOverDecidesTheReadout) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> params;
    CPoint where;
    const char* text;
  };
  const auto c = [&](long tag) { return centre(tag); };
  // Note values: numerator index 1 is 3, denominator index 7 is 16 and index 3 is 4.
  const Case cases[] = {
      {"background: the tempo", {}, kBackground, "120.0"},
      {"the readout lies under the tempo strip", {}, CPoint(320, 32), "120.0"},
      {"a switch: the tempo", {}, c(kFltMode), "120.0"},
      {"a button: the tempo", {}, c(kRvbOn), "120.0"},
      {"outside the panel: the tempo", {}, CPoint(-40, 500), "120.0"},
      {"input at gain 4", {{kMainIn, 1.f}}, c(kMainIn), "+12.0"},
      {"input at gain 1", {{kMainIn, 0.5f}}, c(kMainIn), "+0.00"},
      {"input below the floor", {{kMainIn, 0.f}}, c(kMainIn), "-100"},
      {"mix 0.25", {{kMainMix, 0.25f}}, c(kMainMix), "75|25"},
      {"mix at 1", {{kMainMix, 1.f}}, c(kMainMix), "0|100"},
      {"mix at 0", {{kMainMix, 0.f}}, c(kMainMix), "100|0"},
      {"LFO offset at 0", {{kModLfoOffset, 0.f}}, c(kModLfoOffset), "-90.0"},
      {"cutoff at its top", {{kFltCutoff, 1.f}}, c(kFltCutoff), "16.00"},
      {"LFO area, top left corner",
       {{kModLfoMode, 0.f}, {kModLfoRate, 0.5f}},
       CPoint(302, 81),
       "3.000"},
      {"LFO area, bottom right corner",
       {{kModLfoMode, 0.f}, {kModLfoRate, 0.5f}},
       CPoint(364, 136),
       "3.000"},
      {"just left of the LFO area", {{kModLfoMode, 0.f}}, CPoint(301, 81), "120.0"},
      {"LFO area in note mode",
       {{kModLfoMode, 0.75f}, {kModLfoNum, long2float(1, 5)}, {kModLfoDen, long2float(3, 13)}},
       CPoint(310, 90),
       "2 | 4"},
      {"left delay, 3/16",
       {{kDlyLMode, 0.75f}, {kDlyLNum, long2float(1, 5)}, {kDlyLDen, long2float(7, 13)}},
       CPoint(100, 30),
       "3 |16"},
      {"left delay, 1/4",
       {{kDlyLMode, 0.75f}, {kDlyLNum, long2float(0, 5)}, {kDlyLDen, long2float(3, 13)}},
       CPoint(150, 74),
       "1 | 4"},
      {"right delay in time mode, 500 ms",
       {{kDlyRMode, 0.25f}, {kDlyRRange, long2float(1, 3)}, {kDlyRTime, 0.5f}},
       CPoint(88, 82),
       "500.0"},
      {"right delay in time mode over its strip",
       {{kDlyRMode, 0.25f}, {kDlyRRange, long2float(2, 3)}, {kDlyRTime, 0.5f}},
       c(kDlyRTime),
       "2500"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The cases run on one effect without a reset, so parameters set by earlier rows stay in
    // force. A row has to set whatever its own text depends on.
    for (auto [i, v] : k.params) fromHost(i, v);
    EXPECT_EQ(shownAt(k.where), k.text);
  }
}

TEST_F(ReadoutTest, TempoReadsFromTheEffectWhereverItComesFrom) {
  struct Case {
    float bpm;
    const char* text;
  };
  for (const Case c : {Case{30.f, "30.00"}, Case{400.f, "400.0"}, Case{133.5f, "133.5"}}) {
    // The inverse of BPM = 370 * tempo + 30, so 30 and 400 are the two ends, 0 and 1. The next
    // part gets the tempo from the host instead, which takes a processed block.
    effect->setTempo((c.bpm - 30.f) / 370.f);
    EXPECT_EQ(shownAt(kBackground), c.text);
  }
  host.setTransport(99.0, 0.0, kVstTempoValid);
  process(0.f);
  EXPECT_EQ(shownAt(kBackground), "99.00");
}

// A carry that rounds past a decade boundary is shown as the next decade.
TEST_F(ReadoutTest, FiveDigitCarriesShowAsTheNextDecade) {
  // Four digits are kept, so 9.9996 is held as 9999.6 thousandths and rounds up to a fifth digit.
  // Filter modulation is signed: (2 * 0.99998 - 1) * 100 = 99.996, which carries in the same way
  // to 100.
  fromHost(kFltRes, 0.99996f);  // 9.9996 rounds to 10000 at point 1
  EXPECT_EQ(shownAt(centre(kFltRes)), "10.00");
  fromHost(kFltMod, 0.99998f);  // signed 99.996 rounds to 10000 at point 2
  EXPECT_EQ(shownAt(centre(kFltMod)), "+100");
  fromHost(kFltMod, 0.00002f);
  EXPECT_EQ(shownAt(centre(kFltMod)), "-100");
}

TEST_F(ReadoutTest, AHeldControlKeepsTheReadoutWhereverTheMouseGoes) {
  fromHost(kMainIn, 1.f);
  fromHost(kMainOut, 0.5f);
  const CPoint in = centre(kMainIn);
  hover(in);
  input->press(in);
  // The points cross areas that would show the output, a note or time value, and the tempo if no
  // button were down. The moves also drag the knob, so the number changes while its kind stays.
  for (const CPoint& p : {centre(kMainOut), CPoint(100, 30), CPoint(310, 90), kBackground}) {
    input->move(p);
    idle();
    // A decibel readout: a sign in the first position, which no other readout here shows.
    const char lead = shown()[0];
    EXPECT_TRUE(lead == '+' || lead == '-') << shown();
  }
  const float gain = effect->getParameter(kMainIn);
  EXPECT_NE(gain, 1.f);
  input->release(kBackground);
  input->move(centre(kMainOut));
  idle();
  EXPECT_EQ(shown(), "+0.00");
}

// A control without a readout of its own (a switch) held down: the readout keeps what it showed
// when the press began.
TEST_F(ReadoutTest, AHeldSwitchFreezesTheReadout) {
  fromHost(kDlyLMode, 0.25f);
  fromHost(kDlyLRange, long2float(1, 3));
  fromHost(kDlyLTime, 0.5f);
  noteValue(kDlyLNum, 0, kDlyLDen, 3);
  const CRect sw = at(kDlyLMode).getViewSize();
  // A point in the left half of the switch selects time mode and one near the right edge selects
  // note mode. Both lie in the left delay's area, so hovering there shows the delay's time or note
  // value.
  const CPoint timeBand(sw.left + sw.getWidth() / 4 + 2, sw.getCenter().y);
  const CPoint noteBand(sw.right - 3, sw.getCenter().y);
  EXPECT_EQ(shownAt(timeBand), "500.0");
  input->press(timeBand);
  input->move(noteBand);  // the switch goes to note mode while held
  ASSERT_EQ(float2long(effect->getParameter(kDlyLMode), 2), 1);
  // The tempo jumps to 400 BPM as well, so an update during the hold would show either the note
  // value or a changed time. The release lets the next idle read the new mode.
  effect->setTempo(1.f);
  idle();
  EXPECT_EQ(shown(), "500.0");
  input->release(noteBand);
  idle();
  EXPECT_EQ(shown(), "1 | 4");

  const CPoint type = centre(kFltType);
  EXPECT_EQ(shownAt(type), "400.0");
  input->press(type);
  effect->setTempo(0.f);
  idle();
  idle();
  EXPECT_EQ(shown(), "400.0");
  input->release(type);
  idle();
  EXPECT_EQ(shown(), "30.00");
}

TEST_F(ReadoutTest, ACappedNoteTimeBlinksInPhasesOfJustOver250Ms) {
  fromHost(kDlyLMode, 0.75f);
  // At 120 BPM a whole note lasts 2000 ms, so nine of them make 18000.
  noteValue(kDlyLNum, 4, kDlyLDen, 0);  // 9/1 at 120 BPM: 18000 ms, held at 5000
  ASSERT_TRUE(effect->exceeded(1));
  const CPoint left(120, 40);
  struct Step {
    std::uint64_t advanceMs;
    const char* text;
  };
  const char* on = "9 | 1";
  const char* off = "    ";
  // A phase ends once more than 250 ms have passed: the text is still there at 200 + 50 = 250 and
  // gone at 251. The blank phase then starts counting from 251, lasts through 100 + 150 = 250 and
  // ends one millisecond later.
  const Step steps[] = {{0, on},    {200, on}, {50, on},   {1, off}, {100, off},
                        {150, off}, {1, on},   {251, off}, {251, on}};
  hover(left);
  for (const Step& s : steps) {
    clock->advance(s.advanceMs);
    idle();
    EXPECT_EQ(shown(), s.text) << "at " << clock->now();
  }
  // Within range again: shown at once.
  clock->advance(300);
  idle();
  ASSERT_EQ(shown(), off);
  // Nine quarter notes of 500 ms are 4500 ms, below the limit of 5000. The clock does not move
  // before the idle, so the text returns in the middle of a blank phase.
  noteValue(kDlyLNum, 4, kDlyLDen, 3);  // 9/4: 4500 ms
  idle();
  EXPECT_EQ(shown(), "9 | 4");
}

TEST_F(ReadoutTest, ACappedLfoNoteValueNeverBlinks) {
  fromHost(kModLfoMode, 0.75f);
  noteValue(kModLfoNum, 0, kModLfoDen, 12);  // 1/96 at 120 BPM: 48 Hz, held at 15
  ASSERT_TRUE(effect->exceeded(4));
  hover(CPoint(330, 120));
  // Eight steps of 130 ms cover 1040 ms, enough for several blink phases. The value is over its
  // limit all the while: 2000 ms / 96 is a period of 20.83 ms, or 48 Hz.
  for (int i = 0; i < 8; ++i) {
    clock->advance(130);
    idle();
    EXPECT_EQ(shown(), "1 |96");
  }
}

class MeterTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fromHost(kMainIn, 0.5f);  // gain 1: the meters see the input as it is
    for (int i = 0; i < 200; ++i) process(0.f);
    settle();
  }
  // Empty meters: long enough without signal.
  void settle() {
    clock->advance(1000);
    idle();
  }
};

TEST_F(MeterTest, TargetsSpanTheTopTwentyFourDecibels) {
  struct Case {
    float peak;
    float target;
    int image;
  };
  // The target is (24 + dB) / 24, held between 0 and 1. A peak of 0.5 is -6.02 dB, so 17.98 / 24 =
  // 0.74914; 0.1 is -20 dB and gives 4 / 24. The sign of the sample does not matter, 2.0 stops at
  // the top and 0.063 lies just below the bottom.
  const Case cases[] = {{1.f, 1.f, 20},        {2.f, 1.f, 20},      {0.5f, 0.74914f, 15},
                        {-0.5f, 0.74914f, 15}, {0.1f, 0.16667f, 3}, {0.063f, 0.f, 0},
                        {0.0631f, 0.00003f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    settle();
    // A meter falls gradually, so what the case before left on it would hide a lower target. It
    // has to start from 0.
    ASSERT_EQ(valueOf(kTagMeterL), 0.f);
    process(c.peak);
    idle();
    for (long meter : {kTagMeterL, kTagMeterR}) {
      EXPECT_NEAR(valueOf(meter), c.target, 1e-4);
      EXPECT_EQ(imageOf(&at(meter), 21), c.image);
    }
  }
}

TEST_F(MeterTest, AFullMeterFallsOverItsScaleIn500Ms) {
  process(1.f);
  idle();
  ASSERT_EQ(valueOf(kTagMeterL), 1.f);
  idle();  // no time passed: no fall
  EXPECT_EQ(valueOf(kTagMeterL), 1.f);
  struct Step {
    std::uint64_t advanceMs;
    float expected;
  };
  // The fall is linear, 1/500 of the scale per millisecond: 100 ms take off 0.2 and the next 150
  // ms 0.3. Once at 0 it stays there.
  for (const Step s : {Step{100, 0.8f}, Step{150, 0.5f}, Step{250, 0.f}, Step{100, 0.f}}) {
    clock->advance(s.advanceMs);
    idle();
    EXPECT_NEAR(valueOf(kTagMeterL), s.expected, 1e-5);
    EXPECT_NEAR(valueOf(kTagMeterR), s.expected, 1e-5);
  }
  // A fall stops at a target above it.
  process(1.f);
  idle();
  clock->advance(100);
  process(0.5f);
  idle();
  EXPECT_NEAR(valueOf(kTagMeterL), 0.8f, 1e-5);
  // Another 100 ms would bring 0.8 down to 0.6, below the new target of 0.74914, so the meter
  // stops at the target.
  clock->advance(100);
  process(0.5f);
  idle();
  EXPECT_NEAR(valueOf(kTagMeterL), 0.74914f, 1e-4);
}

TEST_F(MeterTest, AClockThatWentBackwardsDropsTheMeterToItsTarget) {
  process(1.f);
  idle();
  // With the clock set back there is no elapsed time to fall by. The meter goes straight to its
  // target, which is 0 because no signal came after the first idle.
  clock->set(clock->now() - 10);
  idle();
  EXPECT_EQ(valueOf(kTagMeterL), 0.f);
}

TEST_F(ReadoutTest, TheLampShowsWhetherTheEffectIsActive) {
  for (float bypass : {0.f, 0.3f, 0.75f, 1.f, 0.49f}) {
    fromHost(kMainBypass, bypass);
    // Idle turns the lamp fully on or off with the limit at 0.5, so 0.49 still counts as active.
    // At opening it shows one minus the bypass value instead.
    idle();
    EXPECT_EQ(valueOf(kTagBypassLamp), bypass < 0.5f ? 1.f : 0.f) << bypass;
  }
}

}  // namespace
}  // namespace qrv::editor::test
