#include "effect/reverb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace qrv {
namespace {

// What the effect derives from the "Rvb Damp" value v for a type.
ReverbSettings settingsFor(long type, float v, float amount) {
  const float p =
      std::pow(0.5f, static_cast<float>(0.01 * static_cast<double>(std::pow(100.f, v))));
  const double rest = 1.0 - static_cast<double>(v);
  if (type == Reverb::kSpring) {
    const float b = p * 0.7483315f;
    return {static_cast<float>(0.7 * static_cast<double>(b)),
            static_cast<float>(0.3 * static_cast<double>(b)), static_cast<float>(0.52 * rest + 0.2),
            amount};
  }
  return {p, std::sqrt(std::sqrt(p)), static_cast<float>(0.4 * rest + 0.4), amount};
}

std::int32_t maskFor(float sampleRate) {
  if (sampleRate < 50000.f) return 32767;
  if (sampleRate < 100000.f) return 65535;
  return 131071;
}

// The effect's reverb input bias: 1e-8, its sign flipped at the start of every sample.
class Bias {
 public:
  float next() { return value = -value; }

 private:
  float value = 1e-8f;
};

struct Output {
  std::vector<float> l, r;
};

// n samples of an impulse (inL, inR) at sample 0, silence after it.
Output impulse(Reverb& reverb, const ReverbSettings& s, int n, float inL, float inR,
               bool withBias) {
  Output out;
  Bias bias;
  for (int i = 0; i < n; ++i) {
    const float b = bias.next();
    float l = i == 0 ? inL : 0.f;
    float r = i == 0 ? inR : 0.f;
    reverb.process(l, r, s, withBias ? b : 0.f);
    out.l.push_back(l);
    out.r.push_back(r);
  }
  return out;
}

int firstNonZero(const std::vector<float>& v) {
  const auto it = std::find_if(v.begin(), v.end(), [](float x) { return x != 0.f; });
  return static_cast<int>(it - v.begin());
}

// Runs n samples of uniform noise at +-level on both channels (independent).
void noise(Reverb& reverb, const ReverbSettings& s, int n, float level, std::mt19937& rng) {
  std::uniform_real_distribution<float> dist(-level, level);
  Bias bias;
  for (int i = 0; i < n; ++i) {
    float l = dist(rng);
    float r = dist(rng);
    reverb.process(l, r, s, bias.next());
  }
}

double rmsOfSilence(Reverb& reverb, const ReverbSettings& s, int n) {
  Bias bias;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    float l = 0.f;
    float r = 0.f;
    reverb.process(l, r, s, bias.next());
    sum += static_cast<double>(l) * l + static_cast<double>(r) * r;
  }
  return std::sqrt(sum / (2.0 * n));
}

constexpr double kAllPassGain = 0.7071;

TEST(ReverbTest, AmountZeroPassesTheInputWhileTheLinesFill) {
  for (long type : {Reverb::kSpring, Reverb::kPlate}) {
    SCOPED_TRACE(type);
    Reverb reverb;
    reverb.allocate(32767);
    reverb.setup(type, 44100.f);
    const ReverbSettings dry = settingsFor(type, 0.3f, 0.f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dist(-0.8f, 0.8f);
    Bias bias;
    int mismatches = 0;
    // Without bias the pair passes bit for bit; with it, the biased pair does.
    for (int i = 0; i < 20000; ++i) {
      const float b = i < 10000 ? 0.f : bias.next();
      const float inL = dist(rng);
      const float inR = dist(rng);
      float l = inL;
      float r = inR;
      reverb.process(l, r, dry, b);
      if (l != inL + b || r != inR + b) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    // The lines ran all along: turning the amount up over silence brings out their tail.
    EXPECT_GT(rmsOfSilence(reverb, settingsFor(type, 0.3f, 1.f), 4096), 1e-3);
  }
}

// Left starts with the A0 delay, right with the A2 delay; the first sample of each is the
// impulse through A0 (or A2), its damping, three 0.7071 all-passes and the band-pass's b0.
struct SpringOnset {
  float sampleRate;
  int left;
  int right;
};

class SpringOnsetTest : public testing::TestWithParam<SpringOnset> {};

TEST_P(SpringOnsetTest, ImpulseReachesEachSideAfterItsShortestLoop) {
  const SpringOnset c = GetParam();
  Reverb reverb;
  reverb.allocate(maskFor(c.sampleRate));
  reverb.setup(Reverb::kSpring, c.sampleRate);
  const ReverbSettings s = settingsFor(Reverb::kSpring, 0.4f, 1.f);
  // Left input only: the network is fed the sum, so the right side hears it too.
  const Output out = impulse(reverb, s, c.right + 100, 1.f, 0.f, true);

  EXPECT_EQ(firstNonZero(out.l), c.left);
  EXPECT_EQ(firstNonZero(out.r), c.right);

  const float b0 = ReverbBandPass::forType(Reverb::kSpring, c.sampleRate).b0;
  const double first =
      -0.1625 * b0 * kAllPassGain * kAllPassGain * kAllPassGain * static_cast<double>(s.dampCoeff);
  EXPECT_NEAR(out.l[c.left], first, 1e-5 * std::fabs(first));
  EXPECT_NEAR(out.r[c.right], first, 1e-5 * std::fabs(first));
}

INSTANTIATE_TEST_SUITE_P(Rates, SpringOnsetTest,
                         testing::Values(SpringOnset{44100.f, 2384, 2874},
                                         SpringOnset{48000.f, 2594, 3128},
                                         SpringOnset{96000.f, 5188, 6256},
                                         SpringOnset{192000.f, 10376, 12512}));

// The plate taps B4 and B5 where they were just written, so an impulse is heard at once and
// alike on both sides; the sides part when the first delayed tap arrives: B2 read at C3's
// position, on the right.
struct PlateOnset {
  float sampleRate;
  int sidesPart;
};

class PlateOnsetTest : public testing::TestWithParam<PlateOnset> {};

TEST_P(PlateOnsetTest, ImpulseIsHeardAtOnceAndSidesPartAtTheFirstDelayedTap) {
  const PlateOnset c = GetParam();
  Reverb reverb;
  reverb.allocate(maskFor(c.sampleRate));
  reverb.setup(Reverb::kPlate, c.sampleRate);
  const ReverbSettings s = settingsFor(Reverb::kPlate, 0.4f, 1.f);
  const Output out = impulse(reverb, s, c.sidesPart + 100, 0.5f, 0.5f, true);

  // Four diffusers of gain a in alternating forms, then the damped line's own feedback.
  const double a = 0.7 * static_cast<double>(s.diffGain);
  const double h = static_cast<double>(s.loopGain);
  const float b0 = ReverbBandPass::forType(Reverb::kPlate, c.sampleRate).b0;
  const double first = 0.3 * b0 * a * a * a * a * (1.0 - 0.49 * h * h);
  EXPECT_NEAR(out.l[0], first, 1e-5 * first);
  EXPECT_EQ(out.r[0], out.l[0]);

  int parted = 0;
  while (parted < static_cast<int>(out.l.size()) && out.l[parted] == out.r[parted]) ++parted;
  EXPECT_EQ(parted, c.sidesPart);
}

INSTANTIATE_TEST_SUITE_P(Rates, PlateOnsetTest,
                         testing::Values(PlateOnset{44100.f, 595}, PlateOnset{48000.f, 648},
                                         PlateOnset{96000.f, 1295}, PlateOnset{192000.f, 2589}));

// Which output hears which line, and how late: two units take the same impulse, but in one the
// damping coefficient is 0 for the single sample in which a line first returns it, so that the
// line never takes it in. The outputs agree bit for bit until that line's effect reaches a tap.
// Damping is otherwise off (coefficient 1), so no other state notices the gated sample.
struct PathCase {
  long type;
  float sampleRate;
  int gateAt;  // the line's delay: its first return of the impulse
  int left;    // first differing sample, or -1 for none
  int right;
};

class PathTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTest, LineReachesItsTapsAfterTheirDelays) {
  const PathCase c = GetParam();
  ReverbSettings s = settingsFor(c.type, 0.4f, 1.f);
  s.dampCoeff = 1.f;
  ReverbSettings gated = s;
  gated.dampCoeff = 0.f;
  Reverb plain;
  Reverb cut;
  for (Reverb* r : {&plain, &cut}) {
    r->allocate(maskFor(c.sampleRate));
    r->setup(c.type, c.sampleRate);
  }
  const int n = std::max(c.left, c.right) + 2000;
  int left = -1;
  int right = -1;
  for (int i = 0; i < n; ++i) {
    float pl = i == 0 ? 0.5f : 0.f, pr = pl, cl = pl, cr = pl;
    plain.process(pl, pr, s, 0.f);
    cut.process(cl, cr, i == c.gateAt ? gated : s, 0.f);
    if (left < 0 && pl != cl) left = i;
    if (right < 0 && pr != cr) right = i;
  }
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(right, c.right);
}

// Spring: the pairs A0/A1, A2/A3 and A4/A5 gated at the A0, A2 and A4 delays. A1 is tapped on
// the left as written and on the right at its read position, A3 the other way round, A5 on both
// sides as written. Plate: each damped line B0 to B5 gated at its own delay, then heard on one
// side, as written (B4, B5) or at the read position of C0 to C3 (B0, B1, B3, B2).
INSTANTIATE_TEST_SUITE_P(
    Taps, PathTest,
    testing::Values(PathCase{Reverb::kSpring, 44100.f, 2384, 2384, 2384 + 2384},
                    PathCase{Reverb::kSpring, 44100.f, 2874, 2874 + 2384, 2874},
                    PathCase{Reverb::kSpring, 44100.f, 3466, 3466, 3466},
                    PathCase{Reverb::kSpring, 96000.f, 5188, 5188, 5188 + 5188},
                    PathCase{Reverb::kSpring, 96000.f, 6256, 6256 + 5188, 6256},
                    PathCase{Reverb::kSpring, 96000.f, 7544, 7544, 7544},
                    PathCase{Reverb::kPlate, 44100.f, 10708, 10708 + 2107, -1},
                    PathCase{Reverb::kPlate, 44100.f, 8959, -1, 8959 + 790},
                    PathCase{Reverb::kPlate, 44100.f, 11089, -1, 11089 + 595},
                    PathCase{Reverb::kPlate, 44100.f, 8433, 8433 + 1540, -1},
                    PathCase{Reverb::kPlate, 44100.f, 10310, 10310, -1},
                    PathCase{Reverb::kPlate, 44100.f, 9840, -1, 9840},
                    PathCase{Reverb::kPlate, 96000.f, 23309, 23309 + 4585, -1},
                    PathCase{Reverb::kPlate, 96000.f, 19502, -1, 19502 + 1718},
                    PathCase{Reverb::kPlate, 96000.f, 24140, -1, 24140 + 1295},
                    PathCase{Reverb::kPlate, 96000.f, 18356, 18356 + 3351, -1},
                    PathCase{Reverb::kPlate, 96000.f, 22443, 22443, -1},
                    PathCase{Reverb::kPlate, 96000.f, 21419, -1, 21419}));

// Steady-state gain of the band-pass for a sine of f Hz, measured over whole seconds.
double measuredGain(const ReverbBandPass& c, float sampleRate, double f) {
  ReverbBandPassState state;
  const int settle = static_cast<int>(sampleRate) / 4;
  const int n = static_cast<int>(sampleRate);
  double re = 0.0;
  double im = 0.0;
  for (int i = 0; i < settle + n; ++i) {
    const double phase = 2.0 * std::numbers::pi * f * i / sampleRate;
    const float y = state.step(c, static_cast<float>(std::sin(phase)));
    if (i >= settle) {
      re += y * std::sin(phase);
      im += y * std::cos(phase);
    }
  }
  return 2.0 * std::hypot(re, im) / n;
}

// A band-pass of centre w0 and width parameter q: d = sin(w0)/q and
// |H| = d |sin W| / sqrt((cos W - cos w0)^2 + (d sin W)^2).
double designGain(double centreHz, double q, double sampleRate, double f) {
  const double w0 = 2.0 * std::numbers::pi * centreHz / sampleRate;
  const double w = 2.0 * std::numbers::pi * f / sampleRate;
  const double d = std::sin(w0) / q;
  const double num = d * std::fabs(std::sin(w));
  return num / std::hypot(std::cos(w) - std::cos(w0), d * std::sin(w));
}

struct BandPassCase {
  long type;
  float sampleRate;
  double centre;
  double q;
};

class BandPassTest : public testing::TestWithParam<BandPassCase> {};

TEST_P(BandPassTest, PeaksAtOneNearItsCentreAndFallsAwayFromIt) {
  const BandPassCase c = GetParam();
  const ReverbBandPass bp = ReverbBandPass::forType(c.type, c.sampleRate);
  EXPECT_NEAR(measuredGain(bp, c.sampleRate, c.centre), 1.0, 1e-3);
  for (double f : {20.0, 100.0, 400.0, c.centre * 3.0, 15000.0}) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(measuredGain(bp, c.sampleRate, f), designGain(c.centre, c.q, c.sampleRate, f),
                2e-3);
  }
  EXPECT_LT(measuredGain(bp, c.sampleRate, 20.0), 0.3);
}

INSTANTIATE_TEST_SUITE_P(Types, BandPassTest,
                         testing::Values(BandPassCase{Reverb::kSpring, 44100.f, 800.0, 0.2},
                                         BandPassCase{Reverb::kSpring, 96000.f, 800.0, 0.2},
                                         BandPassCase{Reverb::kPlate, 44100.f, 2000.0, 0.12},
                                         BandPassCase{Reverb::kPlate, 96000.f, 2000.0, 0.12}));

TEST(ReverbTest, AmountCrossfadesFromTheInputToTheReverb) {
  // The network does not depend on the amount, so a unit at amount 1 gives the reverb alone.
  for (long type : {Reverb::kSpring, Reverb::kPlate}) {
    for (float amount : {0.25f, 0.5f, 0.75f}) {
      SCOPED_TRACE(testing::Message() << type << " " << amount);
      Reverb wet;
      Reverb mixed;
      for (Reverb* r : {&wet, &mixed}) {
        r->allocate(32767);
        r->setup(type, 44100.f);
      }
      std::mt19937 rng(3);
      std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
      float worst = 0.f;
      for (int i = 0; i < 12000; ++i) {
        const float inL = dist(rng);
        const float inR = dist(rng);
        float wl = inL, wr = inR, ml = inL, mr = inR;
        wet.process(wl, wr, settingsFor(type, 0.5f, 1.f), 0.f);
        mixed.process(ml, mr, settingsFor(type, 0.5f, amount), 0.f);
        worst = std::max(worst, std::fabs(ml - (inL + (wl - inL) * amount)));
        worst = std::max(worst, std::fabs(mr - (inR + (wr - inR) * amount)));
      }
      EXPECT_LT(worst, 1e-6f);
    }
  }
}

TEST(ReverbTest, TypeChangeKeepsTheTailGoing) {
  for (long from : {Reverb::kSpring, Reverb::kPlate}) {
    SCOPED_TRACE(from);
    const long to = 1 - from;
    Reverb reverb;
    reverb.allocate(32767);
    reverb.setup(from, 44100.f);
    std::mt19937 rng(1);
    noise(reverb, settingsFor(from, 0.5f, 1.f), 40000, 0.5f, rng);
    rmsOfSilence(reverb, settingsFor(from, 0.5f, 1.f), 1488);
    const double before = rmsOfSilence(reverb, settingsFor(from, 0.5f, 1.f), 512);
    ASSERT_GT(before, 1e-2);

    reverb.setup(to, 44100.f);
    // Had the switch dropped the lines, each block would be some 1e-9 of this level.
    for (int block = 0; block < 16; ++block) {
      SCOPED_TRACE(block);
      EXPECT_GT(rmsOfSilence(reverb, settingsFor(to, 0.5f, 1.f), 512), 0.02 * before);
    }
  }
}

struct LoudCase {
  long type;
  float sampleRate;
};

class LoudNoiseTest : public testing::TestWithParam<LoudCase> {};

TEST_P(LoudNoiseTest, StaysBoundedAtTheLongestDampingAndDecaysAfter) {
  const LoudCase c = GetParam();
  Reverb reverb;
  reverb.allocate(maskFor(c.sampleRate));
  reverb.setup(c.type, c.sampleRate);
  const ReverbSettings s = settingsFor(c.type, 0.f, 1.f);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> dist(-1.f, 1.f);
  Bias bias;
  const int seconds = static_cast<int>(c.sampleRate);
  float peak = 0.f;
  bool finite = true;
  for (int i = 0; i < 10 * seconds; ++i) {
    float l = dist(rng);
    float r = dist(rng);
    reverb.process(l, r, s, bias.next());
    finite = finite && std::isfinite(l) && std::isfinite(r);
    peak = std::max({peak, std::fabs(l), std::fabs(r)});
  }
  EXPECT_TRUE(finite);
  EXPECT_LT(peak, 4.f);
  const double firstSecond = rmsOfSilence(reverb, s, seconds);
  rmsOfSilence(reverb, s, 2 * seconds);
  EXPECT_LT(rmsOfSilence(reverb, s, seconds), 0.1 * firstSecond);
}

INSTANTIATE_TEST_SUITE_P(TypesAndRates, LoudNoiseTest,
                         testing::Values(LoudCase{Reverb::kSpring, 44100.f},
                                         LoudCase{Reverb::kSpring, 96000.f},
                                         LoudCase{Reverb::kPlate, 44100.f},
                                         LoudCase{Reverb::kPlate, 96000.f}));

TEST(ReverbTest, ClearLeavesNothingBehind) {
  for (long type : {Reverb::kSpring, Reverb::kPlate}) {
    SCOPED_TRACE(type);
    const ReverbSettings s = settingsFor(type, 0.2f, 1.f);
    Reverb used;
    used.allocate(32767);
    // Both networks write, so every line and state holds something.
    std::mt19937 rng(5);
    used.setup(1 - type, 44100.f);
    noise(used, settingsFor(1 - type, 0.2f, 1.f), 30000, 0.7f, rng);
    used.setup(type, 44100.f);
    noise(used, s, 30000, 0.7f, rng);

    used.clear();
    int nonZero = 0;
    for (int i = 0; i < 2 * 32768; ++i) {
      float l = 0.f;
      float r = 0.f;
      used.process(l, r, s, 0.f);
      if (l != 0.f || r != 0.f) ++nonZero;
    }
    EXPECT_EQ(nonZero, 0);

    // And it then answers exactly as a new unit does.
    Reverb fresh;
    fresh.allocate(32767);
    fresh.setup(type, 44100.f);
    const Output a = impulse(used, s, 12000, 1.f, -0.25f, true);
    const Output b = impulse(fresh, s, 12000, 1.f, -0.25f, true);
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.r, b.r);
  }
}

// A block of n samples is n single calls: same output bits, same state after. Blocks of odd
// and even lengths cross the lines' wrap and a type change, for each size the effect allocates
// and one it does not, in every instruction set the block run is compiled for.
class BlockTest : public testing::TestWithParam<std::tuple<std::int32_t, VectorIsa>> {};

std::string blockTestName(const testing::TestParamInfo<BlockTest::ParamType>& info) {
  std::string name = std::to_string(std::get<0>(info.param)) + "_";
  for (const char* c = vectorIsaName(std::get<1>(info.param)); *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

TEST_P(BlockTest, BlockEqualsSampleBySample) {
  const auto [mask, isa] = GetParam();
  if (static_cast<int>(isa) > static_cast<int>(widestVectorIsa()))
    GTEST_SKIP() << vectorIsaName(isa) << " is not supported here";
  constexpr float kGap = 12345.f;
  for (long type : {Reverb::kSpring, Reverb::kPlate}) {
    SCOPED_TRACE(type);
    Reverb single;
    Reverb blocks;
    for (Reverb* r : {&single, &blocks}) {
      r->allocate(mask);
      r->setup(type, 48000.f);
    }
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> dist(-0.7f, 0.7f);
    std::uniform_int_distribution<int> length(1, 300);
    Bias bias;
    int mismatches = 0;
    for (int done = 0, part = 0; done < 5 * (mask + 1) / 2; ++part) {
      if (part == 150) {
        single.setup(1 - type, 48000.f);
        blocks.setup(1 - type, 48000.f);
      }
      // Silence now and then, so the tails and the bias alone run through a block too.
      const bool silent = part % 7 == 3;
      const int n = length(rng);
      const ReverbSettings s =
          settingsFor(part < 150 ? type : 1 - type, 0.3f + 0.001f * (part % 300), 0.7f);
      std::vector<float> l(n), r(n);
      for (int i = 0; i < n; ++i) {
        l[i] = silent ? 0.f : dist(rng);
        r[i] = silent ? 0.f : dist(rng);
      }
      // The block's pairs three floats apart; the float between them stays as it is.
      std::vector<float> lr(3 * n, kGap);
      for (int i = 0; i < n; ++i) {
        lr[3 * i] = l[i];
        lr[3 * i + 1] = r[i];
      }
      const float first = bias.next();
      float b = first;
      for (int i = 0; i < n; ++i) {
        single.process(l[i], r[i], s, b);
        if (i + 1 < n) b = bias.next();
      }
      blocks.process(lr.data(), 3, n, s, first, isa);
      for (int i = 0; i < n; ++i) {
        if (l[i] != lr[3 * i] || r[i] != lr[3 * i + 1] || lr[3 * i + 2] != kGap) ++mismatches;
      }
      done += n;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockTest,
                         testing::Combine(testing::Values(16383, 32767, 65535, 131071),
                                          testing::Values(VectorIsa::kSse2, VectorIsa::kAvx2,
                                                          VectorIsa::kAvx512)),
                         blockTestName);

TEST(ReverbTest, AllocateSizesTheLinesAndZeroFreesThem) {
  Reverb reverb;
  EXPECT_EQ(reverb.mask(), 0);
  for (std::int32_t mask : {32767, 65535, 131071, 32767}) {
    reverb.allocate(mask);
    EXPECT_EQ(reverb.mask(), mask);
  }
  reverb.allocate(0);
  EXPECT_EQ(reverb.mask(), 0);
  // Without lines the pair is left alone.
  float l = 0.25f;
  float r = -0.5f;
  reverb.process(l, r, settingsFor(Reverb::kSpring, 0.5f, 1.f), 1e-8f);
  EXPECT_EQ(l, 0.25f);
  EXPECT_EQ(r, -0.5f);
}

}  // namespace
}  // namespace qrv
