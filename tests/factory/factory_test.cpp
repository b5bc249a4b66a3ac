// The factory bank: the given rows and names, the ranges and steps of every value, and checks
// that each preset does what its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "effect/qrv.h"
#include "presets/factorypresets.h"
#include "tests/common/storerecords.h"
#include "util/stepped.h"

namespace {

using qrv::factoryPresetName;
using qrv::factoryPresetRow;
using qrv::FactoryRow;

// Presets 0 to 60, used throughout as an exclusive upper bound.
constexpr int kPresets = 61;
// This sizes kGiven as well, so a row left out of that table would be zero-filled without a
// compile error.
constexpr int kParams = 48;
constexpr float kRate = 44100.f;

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;  // no time information: 120 BPM throughout
}

// The rate and block size are set before resume so that processing starts with them. The audio
// tests pass blocks of at most 512 frames, which matches the size given here.
std::unique_ptr<QRV> makeEffect() {
  auto e = std::make_unique<QRV>(&hostCallback);
  e->setSampleRate(kRate);
  e->setBlockSize(512);
  e->resume();
  return e;
}

// Turns a 0..1 value into the number of its step out of n: 0.833334 with three steps is step 2,
// whose centre is 2.5 / 3.
long step(float v, long n) { return qrv::float2long(v, n); }
// A switch is a two-step parameter. At step centres, off is 0.25 and on is 0.75.
bool on(const FactoryRow& r, int index) { return step(r[index], 2) == 1; }
// Returns a std::string so that comparing it with a char buffer compares the text and not two
// pointers.
std::string name(int p) { return factoryPresetName(p); }

// The rows given with the names, one line per parameter: presets 0, 1 and 60.
struct GivenValues {
  float defaultRow, quarterFeedback, pianoCase;
};
// clang-format off
constexpr GivenValues kGiven[kParams] = {
    {0.5f,       0.50625f,   0.5f},      // 0 Main In
    {0.5f,       0.5f,       0.5f},      // 1 Main Out
    {0.5f,       0.31625f,   1.f},       // 2 Main Mix
    {0.f,        0.24f,      0.796267f}, // 3 DlyL Fb
    {0.f,        0.24f,      0.796267f}, // 4 DlyR Fb
    {0.f,        0.f,        0.f},       // 5 DlyL FbPan
    {1.f,        1.f,        1.f},       // 6 DlyR FbPan
    {0.25f,      0.25f,      0.25f},     // 7 DlyL FbInv
    {0.25f,      0.25f,      0.25f},     // 8 DlyR FbInv
    {0.1f,       0.1f,       0.3f},      // 9 Mod LfoWave
    {0.5f,       0.5f,       0.701839f}, // 10 Mod LfoRate
    {0.5f,       0.5f,       0.037499f}, // 11 Mod LfoOffset
    {1.f,        1.f,        0.968405f}, // 12 Mod Source
    {0.5f,       0.5f,       0.948014f}, // 13 Flt Mod
    {0.166667f,  0.166667f,  0.833334f}, // 14 Flt Type
    {1.f,        1.f,        0.23001f},  // 15 Flt Cutoff
    {0.f,        0.f,        0.333333f}, // 16 Flt Res
    {0.5f,       0.5f,       0.744583f}, // 17 Vco Manual
    {0.5f,       0.5f,       1.f},       // 18 Vco Mod
    {0.25f,      0.25f,      0.25f},     // 19 DlyL DlyInv
    {0.25f,      0.25f,      0.25f},     // 20 DlyR DlyInv
    {0.f,        0.5f,       0.120264f}, // 21 Drv Gain
    {0.f,        0.f,        0.644444f}, // 22 Mod EnvSpeed
    {0.166667f,  0.166667f,  0.166667f}, // 23 Flt Mode
    {0.25f,      0.75f,      0.25f},     // 24 DlyL Mode
    {0.25f,      0.75f,      0.25f},     // 25 DlyR Mode
    {0.1f,       0.1f,       0.1f},      // 26 DlyL Num
    {0.1f,       0.1f,       0.1f},      // 27 DlyR Num
    {0.f,        0.269231f,  0.961538f}, // 28 DlyL Den
    {0.f,        0.269231f,  0.961538f}, // 29 DlyR Den
    {0.833334f,  0.5f,       0.166667f}, // 30 DlyL Range
    {0.833334f,  0.5f,       0.166667f}, // 31 DlyR Range
    {0.25f,      0.25f,      0.75f},     // 32 Mod LfoMode
    {0.1f,       0.1f,       0.3f},      // 33 Mod LfoNum
    {0.f,        0.f,        0.653846f}, // 34 Mod LfoDen
    {0.4f,       0.5f,       0.2f},      // 35 DlyL Time
    {0.4f,       0.5f,       0.2f},      // 36 DlyR Time
    {0.f,        0.f,        0.5f},      // 37 Rvb Mode
    {0.f,        0.f,        0.5f},      // 38 Rvb Type
    {0.f,        0.1f,       0.34217f},  // 39 Rvb Damp
    {0.5f,       0.5f,       0.166667f}, // 40 Rvb Amt
    {0.f,        0.f,        0.f},       // 41 Main Bypass
    {0.f,        0.f,        0.5f},      // 42 Flt On
    {0.f,        0.f,        0.5f},      // 43 Drv On
    {0.f,        0.f,        0.5f},      // 44 Mod On
    {1.f,        0.f,        0.5f},      // 45 Vco On
    {0.f,        0.f,        0.5f},      // 46 Rvb On
    {0.5f,       0.5f,       0.120264f}, // 47 Mod Sens
};
// clang-format on

TEST(FactoryBankTest, GivenRowsAreKept) {
  for (int i = 0; i < kParams; ++i) {
    // Exact equality is intended: the bank must hold the very same float as the table, not one a
    // rounding step away.
    EXPECT_EQ(factoryPresetRow(0)[i], kGiven[i].defaultRow) << i;
    EXPECT_EQ(factoryPresetRow(1)[i], kGiven[i].quarterFeedback) << i;
    EXPECT_EQ(factoryPresetRow(60)[i], kGiven[i].pianoCase) << i;
  }
}

TEST(FactoryBankTest, NamesReachTheHost) {
  auto e = makeEffect();
  const struct {
    int preset;
    const char* name;
  } cases[] = {{0, "Default"},
               {1, "1 4 Feedback"},
               {12, "3 16 Feedback "},
               {58, "Varnish Carousel"},
               {60, "Piano Case"}};
  for (const auto& c : cases) {
    char text[64] = {};
    // ASSERT rather than EXPECT, because the text is only worth comparing once the call has
    // reported success.
    ASSERT_TRUE(e->getProgramNameIndexed(0, c.preset, text));
    EXPECT_STREQ(text, c.name);
  }
  // The trailing space of "3 16 Feedback " belongs to the name: 14 characters with it, 13 if
  // something on the way trimmed it.
  char twelve[64] = {};
  e->getProgramNameIndexed(0, 12, twelve);
  EXPECT_EQ(std::strlen(twelve), 14u);
}

TEST(FactoryBankTest, TheStoreStartsWithTheBank) {
  auto e = makeEffect();
  for (int p = 0; p < kPresets; ++p) {
    char text[32] = {};
    e->getProgramNameIndexed(0, p, text);
    EXPECT_EQ(text, name(p)) << p;
    // Compares the stored records, not the live parameters, so nothing that applying a preset does
    // to a value can blur the result.
    for (int i = 0; i < kParams; ++i)
      ASSERT_EQ(qrv::test::records(*e)[p].value[i], factoryPresetRow(p)[i]) << p << " " << i;
  }
}

TEST(FactoryBankTest, EveryValueLiesWithinRange) {
  for (int p = 0; p < kPresets; ++p)
    for (int i = 0; i < kParams; ++i) {
      const float v = factoryPresetRow(p)[i];
      // Written as two positive comparisons so that a NaN, for which both are false, fails too.
      ASSERT_TRUE(v >= 0.f && v <= 1.f) << p << " " << i << " " << v;
    }
}

// Steps of the stepped parameters; the designed rows hold them at step centres, as the store
// writes them.
TEST(FactoryBankTest, DesignedSteppedValuesSitAtStepCentres) {
  // Pairs of parameter index and step count. With 13 steps, 0.269231 is step 3, and its centre is
  // 3.5 / 13 = 0.269231.
  const struct {
    int index;
    long steps;
  } stepped[] = {{7, 2},  {8, 2},  {9, 5},   {14, 3},  {19, 2}, {20, 2}, {23, 3}, {24, 2}, {25, 2},
                 {26, 5}, {27, 5}, {28, 13}, {29, 13}, {30, 3}, {31, 3}, {32, 2}, {33, 5}, {34, 13},
                 {37, 2}, {38, 2}, {41, 2},  {42, 2},  {43, 2}, {44, 2}, {45, 2}, {46, 2}};
  // Presets 0, 1 and 60 are left out because they are the given rows, which need not sit at
  // centres: preset 0 holds 1 for the two-step parameter 45, where the centre would be 0.75.
  for (int p = 2; p < 60; ++p)
    for (const auto& s : stepped) {
      const float v = factoryPresetRow(p)[s.index];
      const float centre =
          (static_cast<float>(step(v, s.steps)) + 0.5f) / static_cast<float>(s.steps);
      // The tolerance covers values written with six decimals, such as 0.166667 for 0.5 / 3.
      EXPECT_NEAR(v, centre, 1e-5f) << p << " " << name(p) << " parameter " << s.index;
    }
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}
// The size test must come first: the sizes are unsigned, so for a text shorter than the tail the
// subtraction would wrap to a huge position and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What a name promises, as a test on the row.
struct NameRule {
  // Names the promise in failure messages; it takes no part in the check.
  const char* what;
  // Plain function pointers, so the lambdas in the table cannot capture anything.
  bool (*applies)(const std::string& name);
  bool (*holds)(const FactoryRow& row);
};

// The panning rules include this because where feedback goes means nothing while a line has none.
bool feedsBoth(const FactoryRow& r) { return r[qrv::kDlyLFb] > 0.f && r[qrv::kDlyRFb] > 0.f; }
// Types 0, 1 and 2 are the low-pass, band-pass and high-pass of the rules below. The switch is
// tested too, since a type set on a filter that is off would not keep the promise.
bool filterIs(const FactoryRow& r, long type) {
  return on(r, qrv::kFltOn) && step(r[qrv::kFltType], 3) == type;
}

// The rules are independent, and a preset must satisfy each one that applies to its name. "1 4
// Feedback" begins with a digit and has no filter word, so its filter must be off; it also
// contains "Feedback", so its pans must be 0 and 1.
const NameRule kNameRules[] = {
    {"Single: one repeat, no feedback", [](const std::string& n) { return contains(n, "Single"); },
     [](const FactoryRow& r) { return r[qrv::kDlyLFb] == 0.f && r[qrv::kDlyRFb] == 0.f; }},
    {"LP: low-pass on", [](const std::string& n) { return endsWith(n, " LP"); },
     [](const FactoryRow& r) { return filterIs(r, 0); }},
    {"BP: band-pass on", [](const std::string& n) { return endsWith(n, " BP"); },
     [](const FactoryRow& r) { return filterIs(r, 1); }},
    {"HP: high-pass on", [](const std::string& n) { return endsWith(n, " HP"); },
     [](const FactoryRow& r) { return filterIs(r, 2); }},
    {"no filter word: filter off",
     [](const std::string& n) {
       // Only names that begin with a digit promise something by leaving the filter word out; a
       // name such as "Piano Case" says nothing about the filter.
       return std::regex_search(n, std::regex("^[0-9]")) && !endsWith(n, " LP") &&
              !endsWith(n, " BP") && !endsWith(n, " HP");
     },
     [](const FactoryRow& r) { return !on(r, qrv::kFltOn); }},
    {"Feedback: each line feeds itself",
     [](const std::string& n) {
       // Names with an arrow or "X-talk" are excluded because their own rules demand other pan
       // values.
       return contains(n, "Feedback") && !contains(n, "->") && !contains(n, "X-talk");
     },
     [](const FactoryRow& r) {
       // A pan of 0 sends feedback to the left line and 1 to the right, so left at 0 and right at
       // 1 keep each line to itself. Exact comparison works because 0, 0.5 and 1 are exact floats.
       return feedsBoth(r) && r[qrv::kDlyLFbPan] == 0.f && r[qrv::kDlyRFbPan] == 1.f;
     }},
    {"->R: all feedback into the right line",
     [](const std::string& n) { return contains(n, "->R"); },
     [](const FactoryRow& r) {
       return feedsBoth(r) && r[qrv::kDlyLFbPan] == 1.f && r[qrv::kDlyRFbPan] == 1.f;
     }},
    {"->C: feedback in the centre", [](const std::string& n) { return contains(n, "->C"); },
     [](const FactoryRow& r) {
       return feedsBoth(r) && r[qrv::kDlyLFbPan] == 0.5f && r[qrv::kDlyRFbPan] == 0.5f;
     }},
    {"Bounce: ping-pong", [](const std::string& n) { return contains(n, "Bounce"); },
     [](const FactoryRow& r) {
       // The plain feedback pans exchanged: each line feeds only the other, so repeats alternate
       // between the sides.
       return feedsBoth(r) && r[qrv::kDlyLFbPan] == 1.f && r[qrv::kDlyRFbPan] == 0.f;
     }},
    {"X-talk: part of each line's feedback crosses",
     [](const std::string& n) { return contains(n, "X-talk"); },
     [](const FactoryRow& r) {
       const float l = r[qrv::kDlyLFbPan], rr = r[qrv::kDlyRFbPan];
       // The strict bounds rule out both ends, where a line's feedback would go entirely to one
       // side.
       return feedsBoth(r) && l > 0.f && l < 1.f && rr > 0.f && rr < 1.f;
     }},
    {"Doubler: short, no long feedback",
     [](const std::string& n) { return contains(n, "Doubler"); },
     [](const FactoryRow& r) {
       // Mode step 0 on both lines, as opposed to mode 1 that the note-named presets use. A little
       // feedback is allowed, up to 0.1.
       return step(r[qrv::kDlyLMode], 2) == 0 && step(r[qrv::kDlyRMode], 2) == 0 &&
              r[qrv::kDlyLFb] <= 0.1f && r[qrv::kDlyRFb] <= 0.1f;
     }},
    {"clocked: delay clock on and modulated",
     [](const std::string& n) {
       return n == "Flanger Light" || n == "Wow Tape" || n == "Drunken Tape";
     },
     [](const FactoryRow& r) {
       // A modulation value of 0.5 counts as none, so it has to differ from the middle by more
       // than 0.001 in either direction.
       return on(r, qrv::kVcoOn) && on(r, qrv::kModOn) && r[qrv::kModSource] < 0.5f &&
              std::fabs(r[qrv::kVcoMod] - 0.5f) > 0.001f;
     }},
    {"driven: drive on", [](const std::string& n) { return n == "Dub Hit" || n == "Overload"; },
     [](const FactoryRow& r) { return on(r, qrv::kDrvOn) && r[qrv::kDrvGain] > 0.f; }},
    {"reverb on",
     [](const std::string& n) { return endsWith(n, " Verb") || n == "Into The Sunset"; },
     [](const FactoryRow& r) { return on(r, qrv::kRvbOn) && r[qrv::kRvbAmt] > 0.f; }},
};

TEST(FactoryBankTest, RowsDoWhatTheirNamesSay) {
  for (const NameRule& rule : kNameRules) {
    // Counts the names a rule applies to; without the check after the loop, a renamed preset could
    // leave a rule with nothing to test and still passing.
    int matched = 0;
    // Preset 0 is skipped.
    for (int p = 1; p < kPresets; ++p) {
      if (!rule.applies(name(p))) continue;
      ++matched;
      EXPECT_TRUE(rule.holds(factoryPresetRow(p))) << rule.what << ": " << p << " " << name(p);
    }
    EXPECT_GT(matched, 0) << rule.what;
  }
}

// A full-scale burst, then silence: every preset stays finite and bounded, and its repeats
// die away instead of sustaining themselves.
TEST(FactoryBankTest, EveryPresetStaysBoundedAndDiesAway) {
  // One second of noise and seven of silence. The length of 352800 frames is not a multiple of
  // 512, so the last block has only 32 frames.
  const std::size_t burst = 44100, length = 8 * 44100, block = 512;
  std::vector<float> inL(length, 0.f), inR(length, 0.f);
  // A fixed seed gives the same noise in every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto noise = [&seed] {
    // The multiplication is meant to overflow; unsigned arithmetic wraps modulo 2^32.
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits give 0 to 16777215, which a float holds exactly; dividing by 2^23 and
    // subtracting 1 maps them to -1 up to just below 1.
    return static_cast<float>(seed >> 8) / 8388608.f - 1.f;
  };
  for (std::size_t i = 0; i < burst; ++i) {
    inL[i] = noise();
    inR[i] = noise();
  }
  for (int p = 0; p < kPresets; ++p) {
    // A new effect for each preset, so that no tail from the one before is counted in its energy.
    auto e = makeEffect();
    e->setPresetNo(p);
    std::vector<float> outL(length), outR(length);
    double burstEnergy = 0, lastSecond = 0;
    float peakOut = 0.f;
    bool finite = true;
    for (std::size_t pos = 0; pos < length; pos += block) {
      float* in[2] = {inL.data() + pos, inR.data() + pos};
      float* out[2] = {outL.data() + pos, outR.data() + pos};
      e->processReplacing(in, out, static_cast<VstInt32>(std::min(block, length - pos)));
    }
    for (std::size_t i = 0; i < length; ++i) {
      const double energy =
          static_cast<double>(outL[i]) * outL[i] + static_cast<double>(outR[i]) * outR[i];
      // Tracked separately because a NaN compares false and can pass through std::max without
      // changing the peak.
      finite = finite && std::isfinite(outL[i]) && std::isfinite(outR[i]);
      peakOut = std::max({peakOut, std::fabs(outL[i]), std::fabs(outR[i])});
      if (i < burst) burstEnergy += energy;
      // Begins six seconds after the burst ends. Both sums cover 44100 frames, so they can be
      // compared directly.
      if (i >= length - 44100) lastSecond += energy;
    }
    EXPECT_TRUE(finite) << name(p);
    EXPECT_LT(peakOut, 2.f) << name(p);
    // The strict comparison also fails a preset that is silent throughout, since 0 is not less
    // than 0.
    EXPECT_LT(lastSecond, burstEnergy * 0.05) << name(p);  // at least 13 dB down
  }
}

// "1 4-1 8 ...": the left line plays 1/4, the right 1/8; one note value names both lines.
struct NoteName {
  int preset;
  float msLeft, msRight;
};

std::vector<NoteName> noteNames() {
  std::vector<NoteName> out;
  // Groups 1 and 2 are the left note value, group 3 is the optional second part, and groups 4 and
  // 5 are the right note value. The closing group requires a space or the end of the name after
  // the last number.
  const std::regex pattern("^([0-9]+) ([0-9]+)(-([0-9]+) ([0-9]+))?( |$)");
  for (int p = 0; p < kPresets; ++p) {
    const std::string n = name(p);
    std::smatch m;
    if (!std::regex_search(n, m, pattern)) continue;
    auto ms = [](const std::string& num, const std::string& den) {
      // A whole note at 120 BPM lasts 240000 / 120 = 2000 ms, so "1 4" gives 500 ms and "3 16"
      // gives 375 ms.
      return 240000.f * std::stof(num) / (std::stof(den) * 120.f);
    };
    const float left = ms(m[1], m[2]);
    // Groups 4 and 5 are empty when group 3 did not match, and std::stof would throw on them.
    out.push_back({p, left, m[3].matched ? ms(m[4], m[5]) : left});
  }
  return out;
}

TEST(FactoryBankTest, NoteNamesAreWhatTheLinesPlayAt120Bpm) {
  const auto names = noteNames();
  // Guards the loop below against names that the pattern silently skips.
  EXPECT_EQ(names.size(), 19u);  // presets 1 to 19
  auto e = makeEffect();
  for (const NoteName& n : names) {
    e->setPresetNo(n.preset);
    EXPECT_EQ(e->delayParams(qrv::kLeft).mode, 1) << name(n.preset);
    EXPECT_EQ(e->delayParams(qrv::kRight).mode, 1) << name(n.preset);
    // Holds only while hostCallback reports no tempo, because the expected times are worked out
    // for 120 BPM.
    EXPECT_NEAR(e->getDelayTimeMs(qrv::kLeft), n.msLeft, 0.01f) << name(n.preset);
    EXPECT_NEAR(e->getDelayTimeMs(qrv::kRight), n.msRight, 0.01f) << name(n.preset);
  }
}

TEST(FactoryBankTest, DoublersPlayShortDelays) {
  auto e = makeEffect();
  int doublers = 0;
  for (int p = 0; p < kPresets; ++p) {
    if (!contains(name(p), "Doubler")) continue;
    ++doublers;
    e->setPresetNo(p);
    for (int c = 0; c < 2; ++c) {
      const float ms = e->getDelayTimeMs(c);
      EXPECT_TRUE(ms >= 5.f && ms <= 50.f) << name(p) << " " << ms;
    }
  }
  // Keeps the test from passing merely because no name contains the word any more.
  EXPECT_EQ(doublers, 3);
}

// Heard through the effect: an impulse into a "Single" preset comes back once; into a plain
// "Feedback" preset it comes back again one delay later.
class ImpulseTest : public ::testing::Test {
 protected:
  // Feeds an impulse of 0.5 to both inputs and returns the left output from the impulse onwards,
  // so an index into the result is the time in samples since the impulse. The length must be above
  // zero, or at(0) throws.
  std::vector<float> leftResponse(int preset, std::size_t length) {
    auto e = makeEffect();
    e->setPresetNo(preset);
    e->suspend();  // no time-change fade pending
    e->resume();
    std::vector<float> inL(length, 0.f), inR(length, 0.f), outL(length), outR(length);
    inL.at(0) = inR.at(0) = 0.5f;
    for (std::size_t pos = 0; pos < length; pos += 512) {
      const auto n = static_cast<VstInt32>(std::min<std::size_t>(512, length - pos));
      float* in[2] = {inL.data() + pos, inR.data() + pos};
      float* out[2] = {outL.data() + pos, outR.data() + pos};
      e->processReplacing(in, out, n);
    }
    return outL;
  }
  // Largest magnitude in the half-open range from..to, cut off at the end of the data. An empty
  // range gives 0, which would satisfy an upper limit without testing anything.
  static float peak(const std::vector<float>& v, std::size_t from, std::size_t to) {
    float m = 0.f;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) m = std::max(m, std::fabs(v[i]));
    return m;
  }
};

TEST_F(ImpulseTest, SinglesRepeatOnceAndFeedbacksAgain) {
  int checked = 0;
  for (const NoteName& n : noteNames()) {
    const std::string nm = name(n.preset);
    const bool single = contains(nm, "Single");
    // Arrow names are left out because their feedback does not simply return to the line it came
    // from, while only the left output is examined.
    const bool plainFeedback = contains(nm, "Feedback") && !contains(nm, "->");
    if (!single && !plainFeedback) continue;
    ++checked;
    // Truncated to whole samples: 375 ms is 16537.5 and becomes 16537. The windows below therefore
    // open two samples early and close well after the expected echo.
    const auto delay = static_cast<std::size_t>(n.msLeft * kRate / 1000.f);
    // The extra 4000 samples leave room for the second window, which ends at twice the delay plus
    // 400.
    const auto out = leftResponse(n.preset, 2 * delay + 4000);
    EXPECT_GT(peak(out, delay - 2, delay + 200), 0.01f) << nm;  // the first echo
    // Starting at half the delay keeps the direct impulse at sample 0 out of the window.
    EXPECT_LT(peak(out, delay / 2, delay - 2), 1e-4f) << nm;    // nothing before it
    // Wider than the first window, since twice a truncated delay can fall a whole sample short:
    // 33074 instead of 33075 for 375 ms.
    const float second = peak(out, 2 * delay - 2, 2 * delay + 400);
    if (single)
      EXPECT_LT(second, 1e-4f) << nm;
    else
      EXPECT_GT(second, 0.002f) << nm;
  }
  EXPECT_EQ(checked, 13);
}

}  // namespace
