// What outside values cannot do to the sound: bad input samples, wild automation values and the
// caller's floating-point mode, each checked against a run with the value the engine must read
// in their place, bit for bit.
#include <xmmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "tests/effect/engine_fixture.h"

namespace {

constexpr float kOn = 0.75f;
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The largest input magnitude the engine takes as it is.
constexpr float kInputBound = 64.f;

std::vector<float> noise(std::size_t n, std::uint32_t seed) {
  std::vector<float> v(n);
  for (float& x : v) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    x = static_cast<float>(static_cast<std::int32_t>(seed) >> 8) * (1.f / 16777216.f);
  }
  return v;
}

bool allFinite(const std::vector<float>& v) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

bool bitEqual(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

std::size_t firstSubnormal(const std::vector<float>& v) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (std::fpclassify(v[i]) == FP_SUBNORMAL) return i;
  return v.size();
}

// ---------------------------------------------------------------------------------------------
// Bad input samples.

struct BadInput {
  const char* name;
  float value;
  std::size_t length;  // samples of it, from 0.1 s on
  float standIn;       // what the engine must take in its place
};

const BadInput kBadInputs[] = {
    {"OneNaN", kNaN, 1, 0.f},
    {"BlockOfInf", kInf, 512, 0.f},
    {"BlockOfMinusInf", -kInf, 512, 0.f},
    {"BlockOf1e30", 1e30f, 512, kInputBound},
    {"BlockOfMinusFltMax", -FLT_MAX, 512, -kInputBound},
};

class BadInputSamples : public EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  std::pair<std::vector<float>, std::vector<float>> render(int preset, float value,
                                                           std::size_t length) {
    make();
    effect->setPresetNo(preset);
    effect->suspend();
    effect->resume();
    std::vector<float> l = noise(13230, 11), r = noise(13230, 12);
    for (std::size_t i = 4410; i < 4410 + length; ++i) l[i] = r[i] = value;
    return run(l, r, 441);
  }
};

// In every preset a bad stretch of input sounds exactly as silence (non-finite) or as the bound
// (absurd finite) would, so nothing worse ever enters the lines, the feedback or the reverb.
TEST_P(BadInputSamples, SoundAsTheirStandIn) {
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.name);
    const auto [badL, badR] = render(GetParam(), bad.value, bad.length);
    const auto [goodL, goodR] = render(GetParam(), bad.standIn, bad.length);
    EXPECT_TRUE(allFinite(badL) && allFinite(badR));
    EXPECT_TRUE(bitEqual(badL, goodL));
    EXPECT_TRUE(bitEqual(badR, goodR));
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, BadInputSamples, ::testing::Range(0, 61),
                         [](const auto& param) { return "Preset" + std::to_string(param.param); });

TEST_F(EngineTest, InputWithinTheBoundIsTakenAsItIs) {
  make();
  settle({{qrv::kMainMix, 0.f}, {qrv::kMainIn, 0.5f}});
  const std::vector<float> in = {kInputBound, -kInputBound, 1e-3f, -33.f};
  auto [l, r] = run(in, in);
  EXPECT_EQ(l, in);
}

// ---------------------------------------------------------------------------------------------
// Bad automation values.

// Every section on, with the filter in the loop and the spring, or on the wet signal and the
// plate with the lines in note mode.
const std::vector<std::pair<int, float>> kEverythingOn[2] = {{{qrv::kFltOn, kOn},
                                                              {qrv::kDrvOn, kOn},
                                                              {qrv::kModOn, kOn},
                                                              {qrv::kVcoOn, kOn},
                                                              {qrv::kRvbOn, kOn},
                                                              {qrv::kDlyLFb, 0.6f},
                                                              {qrv::kDlyRFb, 0.6f},
                                                              {qrv::kFltMode, 0.5f},
                                                              {qrv::kFltRes, 0.7f},
                                                              {qrv::kFltMod, 0.8f},
                                                              {qrv::kVcoMod, 0.7f},
                                                              {qrv::kDlyLRange, 0.5f},
                                                              {qrv::kDlyLTime, 0.1f},
                                                              {qrv::kDlyRTime, 0.02f},
                                                              {qrv::kMainMix, 0.5f}},
                                                             {{qrv::kFltOn, kOn},
                                                              {qrv::kDrvOn, kOn},
                                                              {qrv::kModOn, kOn},
                                                              {qrv::kVcoOn, kOn},
                                                              {qrv::kRvbOn, kOn},
                                                              {qrv::kRvbType, kOn},
                                                              {qrv::kRvbMode, kOn},
                                                              {qrv::kFltMode, 0.9f},
                                                              {qrv::kModLfoWave, 0.9f},
                                                              {qrv::kDlyLMode, kOn},
                                                              {qrv::kDlyRMode, kOn},
                                                              {qrv::kDlyLDen, 0.5f},
                                                              {qrv::kDlyLFb, 0.5f},
                                                              {qrv::kModSource, 0.5f},
                                                              {qrv::kMainMix, 0.6f}}};

struct WildValue {
  const char* name;
  float value;
};

const WildValue kWildValues[] = {{"NaN", kNaN},   {"Inf", kInf},         {"MinusInf", -kInf},
                                 {"1e30", 1e30f}, {"Minus1e30", -1e30f}, {"FltMax", FLT_MAX},
                                 {"100", 100.f},  {"Minus100", -100.f},  {"OneAndAHalf", 1.5f}};

// The value the parameter model takes for a wild one.
float modelValue(float v) {
  if (!(v >= 0.f)) return 0.f;
  return v > 1.f ? 1.f : v;
}

class WildAutomation : public EngineTest,
                       public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // The configuration, then `values` in order on parameter `index`, then 0.1 s of noise.
  std::pair<std::vector<float>, std::vector<float>> render(int config, int index,
                                                           std::initializer_list<float> values) {
    setTempo(120.0);
    make();
    settle({});
    for (auto [i, v] : kEverythingOn[config]) effect->setParameter(i, v);
    effect->suspend();
    effect->resume();
    for (float v : values) effect->setParameter(index, v);
    return run(noise(4410, 5), noise(4410, 6), 441);
  }
  void checkActsAsTheModelValue(int config, int index, float wild);
};

// A wild value is stored as given but acts as the model value nearest to it.
TEST_P(WildAutomation, ActsAsTheModelValue) {
  const auto [config, index] = GetParam();
  for (const WildValue& param : kWildValues) {
    SCOPED_TRACE(param.name);
    checkActsAsTheModelValue(config, index, param.value);
  }
}

void WildAutomation::checkActsAsTheModelValue(int config, int index, float wild) {
  const auto [wildL, wildR] = render(config, index, {wild});
  const float stored = effect->getParameter(index);
  const auto [modelL, modelR] = render(config, index, {modelValue(wild)});
  EXPECT_TRUE(allFinite(wildL) && allFinite(wildR));
  EXPECT_TRUE(bitEqual(wildL, modelL));
  EXPECT_TRUE(bitEqual(wildR, modelR));
  // Note mode ignores a delay time altogether.
  const bool ignored = config == 1 && (index == qrv::kDlyLTime || index == qrv::kDlyRTime);
  if (!ignored && index != qrv::kDlyLRange && index != qrv::kDlyRRange && index != qrv::kDlyLMode &&
      index != qrv::kDlyRMode) {
    EXPECT_EQ(std::memcmp(&stored, &wild, sizeof wild), 0) << stored;
  }
}

// A valid value after a wild one sounds as if the wild one never came. Mode and range changes
// rewrite the stored range and time from what was set before them, so those four are checked
// by the test above only.
class ForgottenWildAutomation : public WildAutomation {};

TEST_P(ForgottenWildAutomation, IsForgottenByTheNextValidValue) {
  const auto [config, index] = GetParam();
  const float valid = 0.3f;
  const auto [onlyL, onlyR] = render(config, index, {valid});
  for (const WildValue& param : kWildValues) {
    SCOPED_TRACE(param.name);
    const auto [afterL, afterR] = render(config, index, {param.value, valid});
    EXPECT_TRUE(bitEqual(afterL, onlyL));
    EXPECT_TRUE(bitEqual(afterR, onlyR));
  }
}

std::string wildName(const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
  return "Config" + std::to_string(std::get<0>(param.param)) + "Param" +
         std::to_string(std::get<1>(param.param));
}

std::vector<int> forgettable() {
  std::vector<int> indexes;
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    if (i != qrv::kDlyLRange && i != qrv::kDlyRRange && i != qrv::kDlyLMode && i != qrv::kDlyRMode)
      indexes.push_back(i);
  return indexes;
}

INSTANTIATE_TEST_SUITE_P(Parameters, WildAutomation,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 48)),
                         wildName);
INSTANTIATE_TEST_SUITE_P(Parameters, ForgottenWildAutomation,
                         ::testing::Combine(::testing::Range(0, 2),
                                            ::testing::ValuesIn(forgettable())),
                         wildName);

// ---------------------------------------------------------------------------------------------
// The floating-point mode.

constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;
constexpr unsigned kRoundTowardZero = 0x6000;

class FloatingPointMode : public EngineTest {
 protected:
  std::pair<std::vector<float>, std::vector<float>> renderUnder(unsigned mxcsr) {
    make();
    effect->setPresetNo(22);
    effect->suspend();
    effect->resume();
    std::vector<float> l = noise(44100, 7), r = noise(44100, 8);
    l.resize(88200, 0.f);
    r.resize(88200, 0.f);
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(mxcsr);
    auto out = run(l, r);
    after = _mm_getcsr();
    _mm_setcsr(saved);
    return out;
  }
  unsigned after = 0;
};

// The caller's mode, whatever it is, comes back unchanged, and never changes the sound.
TEST_F(FloatingPointMode, IsTheCallersBeforeAndAfterAndNeverChangesTheSound) {
  const unsigned normal = _mm_getcsr() & ~(kFlushToZero | kDenormalsAreZero | 0x3fu);
  const auto [l, r] = renderUnder(normal);
  EXPECT_EQ(after & ~0x3fu, normal);
  const unsigned odd = normal | kRoundTowardZero;
  const auto [oddL, oddR] = renderUnder(odd);
  EXPECT_EQ(after & ~0x3fu, odd);
  EXPECT_TRUE(bitEqual(l, oddL));
  EXPECT_TRUE(bitEqual(r, oddR));
}

// Tails decay to exact zero: no preset at any rate ever outputs a subnormal number, and
// subnormal input counts as zero.
class NoSubnormals : public EngineTest,
                     public ::testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(NoSubnormals, InTheTailsOfAnyPreset) {
  const auto [preset, rate] = GetParam();
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(saved & ~(kFlushToZero | kDenormalsAreZero));
  make(rate);
  effect->setPresetNo(preset);
  effect->suspend();
  effect->resume();
  const auto n = static_cast<std::size_t>(rate);
  std::vector<float> l = noise(n / 10, 9), r = noise(n / 10, 10);
  l.resize(6 * n, 1e-41f);
  r.resize(6 * n, -1e-42f);
  auto [outL, outR] = run(l, r);
  _mm_setcsr(saved);
  EXPECT_EQ(firstSubnormal(outL), outL.size());
  EXPECT_EQ(firstSubnormal(outR), outR.size());
}

INSTANTIATE_TEST_SUITE_P(Presets, NoSubnormals,
                         ::testing::Combine(::testing::Range(0, 61),
                                            ::testing::Values(44100.f, 96000.f)),
                         [](const auto& param) {
                           return "Preset" + std::to_string(std::get<0>(param.param)) + "At" +
                                  std::to_string(static_cast<int>(std::get<1>(param.param)));
                         });

}  // namespace
