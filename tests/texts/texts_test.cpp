/*
 * Checks the texts an effect gives its host: parameter values, units and names, the effect's own
 * strings, and the property records of parameters. Calls write into a prefilled buffer or record,
 * so a test can tell what was written, whether it ended in time and what was left alone. The value
 * table runs under a point locale and a comma locale with the same expected texts, so number
 * formatting must not follow the process locale. Other tests sweep the stepped parameters and try
 * values and indexes out of range.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "effect/paramtexts.h"
#include "tests/texts/texts_fixture.h"

namespace {

using namespace qrv;
using textstest::makeEffect;
using textstest::Settings;
using textstest::step;

// Must not be zero, or an unwritten buffer would look like an empty, terminated text. A unit text
// of "x" still differs from the fill through its terminator.
constexpr char kUntouched = 'x';
constexpr std::size_t kBufferBytes = 128;

struct Buffer {
  Buffer() { std::memset(bytes, kUntouched, sizeof bytes); }
  bool untouched() const {
    for (char c : bytes)
      if (c != kUntouched) return false;
    return true;
  }
  // The text when it is terminated within `limit` bytes and nothing after that was written.
  std::optional<std::string> text(std::size_t limit) const {
    // The limit counts the terminator and must not exceed kBufferBytes, as the search may read
    // that far. Bytes between the terminator and the limit are not looked at, so a call may use
    // them; from the limit on, a single changed byte makes the result empty.
    const void* end = std::memchr(bytes, 0, limit);
    if (!end) return std::nullopt;
    for (std::size_t i = limit; i < sizeof bytes; ++i)
      if (bytes[i] != kUntouched) return std::nullopt;
    return std::string(bytes);
  }
  char bytes[kBufferBytes];
};

// The fallback stands for a text that is too long, one that wrote past the limit and a buffer
// never written. No table row expects it, so each of these fails the comparison.
std::string display(QRV& e, int index) {
  Buffer b;
  e.getParameterDisplay(index, b.bytes);
  return b.text(kParamTextBytes).value_or("<unterminated>");
}

std::string label(QRV& e, int index) {
  Buffer b;
  e.getParameterLabel(index, b.bytes);
  return b.text(kParamTextBytes).value_or("<unterminated>");
}

struct ValueCase {
  int index;
  float v;
  const char* display;
  const char* label;
  // Mostly picks the mode in which v itself is shown: step(0, 2) is 0.25, which selects "freq" or
  // "time".
  Settings before = {};  // applied before v
  // Switches to note mode once v is in place, so the shown value must come from the tempo and not
  // from v. A quarter note at 120 BPM lasts half a second: 500 ms for a delay, 2.00 Hz for the
  // LFO.
  Settings then = {};    // applied after v
  // Matters for the filter cutoff, which stops at half the rate: at 22050 the top reads 11025 Hz,
  // while at 44100 half the rate is 22050 and the top stays 16000.
  float sampleRate = 44100.f;
};

// clang-format off
const ValueCase kValueCases[] = {
    {kMainIn, 0.f, "-oo", "dB"},
    {kMainIn, 0.5f, "0.00", "dB"},
    {kMainIn, 1.f, "12.04", "dB"},
    {kMainOut, 1.f, "12.04", "dB"},
    {kMainOut, 0.f, "-oo", "dB"},
    {kMainMix, 0.f, "D:100<>0:W", "%"},
    {kMainMix, 0.5f, "D:50<>50:W", "%"},
    {kMainMix, 1.f, "D:0<>100:W", "%"},
    {kDlyLFb, 0.f, "-oo", "dB"},
    {kDlyLFb, 1.f, "0.00", "dB"},
    {kDlyRFb, 0.5f, "-6.02", "dB"},
    {kDlyLFbPan, 0.f, "L:100<>0:R", "%"},
    {kDlyLFbPan, 1.f, "L:0<>100:R", "%"},
    {kDlyRFbPan, 0.25f, "L:75<>25:R", "%"},
    {kDlyLFbInv, 0.f, "off", ""},
    {kDlyLFbInv, 1.f, "on", ""},
    {kDlyRFbInv, 1.f, "on", ""},
    {kModLfoWave, 0.f, "sin", ""},
    {kModLfoWave, 0.25f, "sqr", ""},
    {kModLfoWave, 0.5f, "tri", ""},
    {kModLfoWave, 0.7f, "saw", ""},
    {kModLfoWave, 1.f, "rnd", ""},
    {kModLfoRate, 0.f, "0.01", "Hz", {{kModLfoMode, step(0, 2)}}},
    {kModLfoRate, 0.5f, "3.00", "Hz", {{kModLfoMode, step(0, 2)}}},
    {kModLfoRate, 1.f, "15.00", "Hz", {{kModLfoMode, step(0, 2)}}},
    // Note mode shows the tempo's rate, 1/4 at 120 BPM, whatever v says.
    {kModLfoRate, 0.5f, "2.00", "Hz", {{kModLfoNum, step(0, 5)}, {kModLfoDen, step(3, 13)}},
     {{kModLfoMode, step(1, 2)}}},
    {kModLfoOffset, 0.f, "L:+90<>90-:R", "deg"},
    {kModLfoOffset, 0.5f, "L:0<>0:R", "deg"},
    {kModLfoOffset, 0.75f, "L:-45<>45+:R", "deg"},
    {kModLfoOffset, 1.f, "L:-90<>90+:R", "deg"},
    {kModSource, 0.f, "L:100<>0:E", "%"},
    {kModSource, 1.f, "L:0<>100:E", "%"},
    {kFltMod, 0.f, "-100", "%"},
    {kFltMod, 0.495f, "-1", "%"},
    {kFltMod, 0.4999f, "0", "%"},
    {kFltMod, 1.f, "100", "%"},
    {kFltType, 0.f, "LPF", ""},
    {kFltType, 0.5f, "BPF", ""},
    {kFltType, 1.f, "HPF", ""},
    {kFltCutoff, 0.f, "50", "Hz"},
    {kFltCutoff, 0.5f, "1010", "Hz"},
    {kFltCutoff, 1.f, "16000", "Hz"},
    {kFltCutoff, 1.f, "11025", "Hz", {}, {}, 22050.f},
    {kFltRes, 0.f, "0.00", ""},
    {kFltRes, 1.f, "10.00", ""},
    {kVcoManual, 0.f, "0.50", "x"},
    {kVcoManual, 0.5f, "1.00", "x"},
    {kVcoManual, 1.f, "2.00", "x"},
    {kVcoMod, 0.f, "-100", "%"},
    {kVcoMod, 0.5f, "0", "%"},
    {kVcoMod, 1.f, "100", "%"},
    {kDlyLDlyInv, 0.f, "off", ""},
    {kDlyLDlyInv, 1.f, "on", ""},
    {kDlyRDlyInv, 1.f, "on", ""},
    {kDrvGain, 0.f, "0.00", "dB"},
    {kDrvGain, 1.f, "24.08", "dB"},
    {kModEnvSpeed, 0.f, "100", "ms"},
    {kModEnvSpeed, 0.0006f, "101", "ms"},
    {kModEnvSpeed, 1.f, "1000", "ms"},
    {kFltMode, 0.f, "in", ""},
    {kFltMode, 0.5f, "fb", ""},
    {kFltMode, 1.f, "fx", ""},
    {kDlyLMode, 0.f, "time", ""},
    {kDlyLMode, 1.f, "note", ""},
    {kDlyRMode, 1.f, "note", ""},
    {kDlyLNum, 0.f, "1", ""},
    {kDlyLNum, 1.f, "9", ""},
    {kDlyRNum, 0.5f, "5", ""},
    {kDlyLDen, 0.f, "1", ""},
    {kDlyLDen, 1.f, "96", ""},
    {kDlyRDen, step(6, 13), "12", ""},
    {kDlyLRange, 0.f, "100", "ms"},
    {kDlyLRange, 0.5f, "1000", "ms"},
    {kDlyRRange, 1.f, "5000", "ms"},
    {kModLfoMode, 0.f, "freq", ""},
    {kModLfoMode, 1.f, "note", ""},
    {kModLfoNum, 0.f, "1", ""},
    {kModLfoNum, 1.f, "8", ""},
    {kModLfoDen, 0.f, "1", ""},
    {kModLfoDen, 1.f, "96", ""},
    {kDlyLTime, 0.25f, "250.000000", "ms", {{kDlyLMode, step(0, 2)}, {kDlyLRange, step(1, 3)}}},
    // Note mode shows the tempo's time, 1/4 at 120 BPM.
    {kDlyLTime, 0.25f, "500.000000", "ms", {{kDlyLNum, step(0, 5)}, {kDlyLDen, step(3, 13)}},
     {{kDlyLMode, step(1, 2)}}},
    {kDlyRTime, 0.f, "0.000000", "ms", {{kDlyRMode, step(0, 2)}}},
    {kDlyRTime, 1.f, "5000.000000", "ms", {{kDlyRMode, step(0, 2)}, {kDlyRRange, step(2, 3)}}},
    {kRvbMode, 0.f, "fx", ""},
    {kRvbMode, 1.f, "out", ""},
    {kRvbType, 0.f, "spring", ""},
    {kRvbType, 1.f, "plate", ""},
    {kRvbDamp, 0.f, "0.00", "%"},
    {kRvbDamp, 1.f, "100.00", "%"},
    {kRvbAmt, 0.5f, "50.00", "%"},
    {kMainBypass, 0.f, "off", ""},
    {kMainBypass, 1.f, "on", ""},
    {kFltOn, 1.f, "on", ""},
    {kDrvOn, 1.f, "on", ""},
    {kModOn, 0.f, "off", ""},
    {kVcoOn, 1.f, "on", ""},
    {kRvbOn, 1.f, "on", ""},
    {kModSens, 0.f, "0", "%"},
    {kModSens, 0.25f, "25", "%"},
    {kModSens, 1.f, "100", "%"},
};
// clang-format on

// Sets LC_NUMERIC for the test's lifetime. A comma locale is built by the test's CMake into
// QRV_TEXTS_LOCPATH when localedef is available.
class NumericLocale {
 public:
  explicit NumericLocale(const char* name) {
#ifdef QRV_TEXTS_LOCPATH
    // Has to come before setlocale, which looks the locale up under this path. The variable stays
    // set after the test.
    setenv("LOCPATH", QRV_TEXTS_LOCPATH, 1);
#endif
    // setlocale returns null for a locale it cannot find and then leaves the current one in place,
    // so the caller must check this before relying on a comma.
    active = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  // Goes back to "C", the locale a program starts in, and not to whichever one was set before.
  ~NumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
  // A copy would reset the locale when it is destroyed, while the first object is still in use.
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  bool active = false;
};

class ValueTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(ValueTexts, MatchTheTableAtTheEdges) {
  NumericLocale locale(GetParam());
  if (!locale.active) GTEST_SKIP() << GetParam() << " is not available";
  // Without a real decimal comma the run would pass and prove nothing about the locale.
  if (std::string(GetParam()) != "C") {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  for (const ValueCase& c : kValueCases) {
    // A fresh effect for each row keeps the modes and ranges set by one row out of the next.
    auto e = makeEffect(c.before, c.sampleRate);
    e->setParameter(c.index, c.v);
    for (auto [index, value] : c.then) e->setParameter(index, value);
    EXPECT_EQ(display(*e, c.index), c.display) << "parameter " << c.index << " at " << c.v;
    EXPECT_EQ(label(*e, c.index), c.label) << "parameter " << c.index;
  }
}

// The "C" run does the full table everywhere; the German one is skipped on machines without that
// locale.
INSTANTIATE_TEST_SUITE_P(Locales, ValueTexts, ::testing::Values("C", "de_DE.UTF-8"));

// The step count of each stepped row must be the one the parameter model selects with: a sweep
// over 0..1 shows exactly that many different texts, each over one unbroken stretch.
TEST(ParameterTexts, SteppedTextsChangeOncePerStep) {
  auto e = makeEffect();
  for (int index = 0; index < kNumSoundParams; ++index) {
    const int steps = kParamTable[index].steps;
    // Zero steps marks a continuous parameter, which has no list of texts to count.
    if (steps == 0) continue;
    std::set<std::string> seen;
    std::string previous;
    int changes = 0;
    for (int i = 0; i <= 1000; ++i) {
      e->setParameter(index, static_cast<float>(i) / 1000.f);
      const std::string text = display(*e, index);
      // The first text has no predecessor and is no change. Counting changes as well as distinct
      // texts catches a text that comes back: off, on, off has two distinct texts like a proper
      // switch, but two changes instead of one.
      if (i > 0 && text != previous) ++changes;
      seen.insert(text);
      previous = text;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), steps) << "parameter " << index;
    EXPECT_EQ(changes, steps - 1) << "parameter " << index;
  }
}

// A value below -1/n gives a negative step, which no list holds; from -1/n up to 0 it is still
// step 0.
TEST(ParameterTexts, NegativeValuesReadAsANegativeStep) {
  // What a negative step shows depends on the parameter. The wave and filter type texts write
  // "err", the filter mode, reverb mode and reverb type write nothing, and on/off and time/note
  // show their second word, as for a step that is not 0. With two steps the border is -1/2: -0.5
  // still reads "spring" or "off", while -0.75 does not count as step 0.
  struct Case {
    int index;
    float v;
    const char* display;  // nullptr: the buffer stays untouched
  };
  // clang-format off
  const Case cases[] = {
      {kModLfoWave, -0.5f, "err"},  {kFltType, -0.5f, "err"},    {kModLfoWave, -0.1f, "sin"},
      {kFltType, -0.3f, "LPF"},     {kFltMode, -0.5f, nullptr},  {kRvbMode, -0.75f, nullptr},
      {kRvbType, -0.75f, nullptr},  {kRvbType, -0.5f, "spring"}, {kDlyLFbInv, -0.75f, "on"},
      {kMainBypass, -1.f, "on"},    {kRvbOn, -0.6f, "on"},       {kFltOn, -0.5f, "off"},
      {kDlyLMode, -0.75f, "note"},  {kModLfoMode, -1.f, "note"},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto e = makeEffect();
    e->setParameter(c.index, c.v);
    Buffer b;
    e->getParameterDisplay(c.index, b.bytes);
    if (c.display)
      EXPECT_EQ(b.text(kParamTextBytes), c.display) << c.index << " at " << c.v;
    else
      EXPECT_TRUE(b.untouched()) << c.index << " at " << c.v;
  }
}

struct NameCase {
  int index;
  const char* name;   // nullptr: the buffer stays untouched
  const char* label;  // for indexes outside 0..47
};

// Parameters 48 to 95 are named after the sound parameter 48 below them, with "CC# " in front: 59
// is 11, "Mod LfoOffset", and 63 is 15, "Flt Cutoff". From 96 on and below 0 no name is written.
TEST(ParameterTexts, NamesLabelsAndTheAssignmentParameters) {
  // clang-format off
  const NameCase cases[] = {
      {0, "Main In", "dB"},
      {47, "Mod Sens", "%"},
      {48, "CC# Main In", ""},
      {59, "CC# Mod LfoOffset", ""},
      {63, "CC# Flt Cutoff", ""},
      {95, "CC# Mod Sens", ""},
      {96, nullptr, ""},
      {-1, nullptr, ""},
      {100000, nullptr, ""},
  };
  // clang-format on
  auto e = makeEffect();
  for (const NameCase& c : cases) {
    Buffer name;
    e->getParameterName(c.index, name.bytes);
    if (c.name)
      EXPECT_EQ(name.text(kParamTextBytes), c.name) << c.index;
    else
      EXPECT_TRUE(name.untouched()) << c.index;
    // An empty label must still be written as a terminated text: an untouched buffer would come
    // back as "<unterminated>" and fail.
    EXPECT_EQ(label(*e, c.index), c.label) << c.index;
    // This takes in 48 to 95 too: they have a name, but getParameterDisplay writes no value for
    // them.
    if (c.index < 0 || c.index >= kNumSoundParams) {
      Buffer value;
      e->getParameterDisplay(c.index, value.bytes);
      EXPECT_TRUE(value.untouched()) << c.index;
    }
  }
}

// Every text, at both ends and the middle, fits what the dispatcher hands on, and a value text
// also the interface's own 12 characters.
TEST(ParameterTexts, EveryTextFitsTheDispatcherLimits) {
  auto e = makeEffect();
  for (float v : {0.f, 0.5f, 1.f}) {
    for (int index = 0; index < kNumParams; ++index) {
      e->setParameter(index, v);
      Buffer name, unit, value;
      e->getParameterName(index, name.bytes);
      e->getParameterLabel(index, unit.bytes);
      e->getParameterDisplay(index, value.bytes);
      const auto n = name.text(kParamTextBytes);
      // A name may not be empty, whereas the unit below may be, as for the on/off parameters.
      // ASSERT stops the test before an empty optional is read.
      ASSERT_TRUE(n && !n->empty()) << index << " at " << v;
      ASSERT_TRUE(unit.text(kParamTextBytes)) << index << " at " << v;
      if (index < kNumSoundParams) {
        const auto t = value.text(kParamTextBytes);
        ASSERT_TRUE(t && !t->empty()) << index << " at " << v;
        // The LFO offset reaches the limit exactly: "L:+90<>90-:R" is 12 characters long.
        EXPECT_LE(t->size(), 12u) << index << " at " << v << ": " << *t;
      }
    }
  }
  struct Effect {
    // A member pointer lets one loop run the three queries, each against the limit of its own
    // opcode. The call needs the outer parentheses, because .* binds less tightly than the
    // argument list.
    bool (QRV::*query)(char*);
    std::size_t limit;
  };
  const Effect strings[] = {
      {&QRV::getEffectName, vst::textLimit(effGetEffectName)},
      {&QRV::getVendorString, vst::textLimit(effGetVendorString)},
      {&QRV::getProductString, vst::textLimit(effGetProductString)},
  };
  for (const Effect& s : strings) {
    Buffer b;
    EXPECT_TRUE(((*e).*s.query)(b.bytes));
    const auto t = b.text(s.limit);
    ASSERT_TRUE(t && !t->empty());
  }
}

TEST(ParameterTexts, EffectAndProductNames) {
  auto e = makeEffect();
  Buffer effect, product;
  e->getEffectName(effect.bytes);
  e->getProductString(product.bytes);
  EXPECT_EQ(effect.text(32), "QRV 27");
  // Searching backwards from position 0 can match at the start alone, so this tests for a prefix
  // and leaves the rest of the product name open. An unterminated text becomes "" and fails.
  EXPECT_EQ(product.text(64).value_or("").rfind("QRV 27 - ", 0), 0u);
}

// The choices of a list are counted from 1, so the three filter types give 1 to 3, while switches
// use 0 and 1. Float steps are in normalised units: the envelope speed spans 100 to 1000 ms, so
// 1/900 moves it by 1 ms and 1/90 by 10 ms.
struct PropertyCase {
  int index;
  bool answers;
  std::optional<VstInt32> flags = {}, minInteger = {}, maxInteger = {}, stepInteger = {},
                          largeStepInteger = {};
  std::optional<float> stepFloat = {}, smallStepFloat = {}, largeStepFloat = {};
};

// Fields left empty must keep the host's bytes: the whole record is compared.
TEST(ParameterTexts, PropertiesOfSteppedAndContinuousParameters) {
  const auto none = std::nullopt;
  const PropertyCase cases[] = {
      {kMainBypass, true, 0x0B, 0, 1, 1, 1, none, none, none},
      {kRvbType, true, 0x0B, 0, 1, 1, 1, none, none, none},
      {kDlyLFbInv, true, 0x0B, 0, 1, 1, 1, none, none, none},
      {kModLfoWave, true, 0, 1, 5, 1, none, none, none, none},
      {kFltType, true, 0, 1, 3, 1, none, none, none, none},
      {kDlyRRange, true, 0, 1, 3, 1, none, none, none, none},
      {kDlyLDen, true, 0, 1, 14, 1, none, none, none, none},
      {kModLfoDen, true, 0, 1, 14, 1, none, none, none, none},
      {kModEnvSpeed, true, 4, none, none, none, none, 1.f / 900.f, 1.f / 900.f, 1.f / 90.f},
      {kDlyRTime, true, 4, none, none, none, none, 0.0001f, 0.0001f, 0.1f},
      {kModLfoRate, false},
      {kModSens, false},
      {kMainIn, false},
      {48, false},
      {-1, false},
  };
  auto e = makeEffect();
  for (const PropertyCase& c : cases) {
    VstParameterProperties got, expected;
    // Both records get the same nonzero fill, padding included, so memcmp can compare them whole
    // and a call that clears the record first is caught. Where the answer is false no field is set
    // in expected, and the record must come back exactly as it went in.
    std::memset(&got, 0x5A, sizeof got);
    std::memset(&expected, 0x5A, sizeof expected);
    if (c.flags) expected.flags = *c.flags;
    if (c.minInteger) expected.minInteger = *c.minInteger;
    if (c.maxInteger) expected.maxInteger = *c.maxInteger;
    if (c.stepInteger) expected.stepInteger = *c.stepInteger;
    if (c.largeStepInteger) expected.largeStepInteger = *c.largeStepInteger;
    if (c.stepFloat) expected.stepFloat = *c.stepFloat;
    if (c.smallStepFloat) expected.smallStepFloat = *c.smallStepFloat;
    if (c.largeStepFloat) expected.largeStepFloat = *c.largeStepFloat;
    EXPECT_EQ(e->getParameterProperties(c.index, &got), c.answers) << c.index;
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << c.index;
  }
}

}  // namespace
