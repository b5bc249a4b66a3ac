// One descriptor per sound parameter 0-47: name, unit label, step count, how its value text is
// built, its step properties, its left/right partner and how the partner follows a linked
// edit, the law of the panel strip that stands for it, and what the panel's mirror shows.
// The parameter model, the host texts and properties, the link test, the panel's routing and
// its mirror all read this one table.
#pragma once

#include <cmath>

#include "effect/params.h"
#include "platform/vst/aeffect.h"
#include "presets/presetstruct.h"

namespace qrv {

enum class TextKind : unsigned char {
  kDb,             // dB2string of a linear gain
  kBalance,        // "A:%d<>%d:B", A and B the row's two choices
  kOffset,         // degrees either side: "L:-n<>n+:R"
  kSignedPercent,  // rounded magnitude, "-" only when negative and nonzero
  kFloat,          // float2string
  kInt,            // the quantity cut to an integer
  kMilliseconds,   // "%f"
  kChoice,         // the step's choice; outside the list the row's fallback, or nothing
  kSwitch,         // choice 0 for step 0, choice 1 for any other step
};

// How a delay channel's partner follows, in the link test and in linked edits.
enum class Link : unsigned char {
  kNone,
  kSame,      // the partner takes the same value
  kMirrored,  // the partner takes 1 - v (the feedback pans)
};

// A panel strip holds its parameter's value through this law.
enum class StripLaw : unsigned char {
  kNone,       // no strip: a knob, switch or button holds the value itself
  kSquareLaw,  // the strip holds the square root of the value
};

// What the panel's control shows when the effect reports a new value.
enum class Mirror : unsigned char {
  kValue,        // the value reported (through the strip law where there is a strip)
  kEffectValue,  // the value the effect holds now, read back
  kBypass,       // the value, and the bypass lamp its complement
  kNoControl,    // nothing: the readout shows it
};

struct ParamProperties {
  VstInt32 flags = -1;  // -1: the query answers false
  VstInt32 minInteger = 0, maxInteger = 0, stepInteger = 0;
  VstInt32 largeStepInteger = 0;
  bool writesLargeStepInteger = false;
  float stepFloat = 0, smallStepFloat = 0, largeStepFloat = 0;
};

struct ParamInfo {
  const char* name;
  const char* label;
  int steps;  // 0: continuous
  TextKind kind;
  const char* choices[5];
  const char* fallback;  // kChoice outside the list; nullptr writes nothing
  ParamProperties properties;
  int partner = -1;  // the other delay channel's parameter, -1 for none
  Link link = Link::kNone;
  StripLaw strip = StripLaw::kNone;
  Mirror mirror = Mirror::kValue;

  constexpr ParamInfo paired(int other, Link rule = Link::kSame) const {
    ParamInfo p = *this;
    p.partner = other;
    p.link = rule;
    return p;
  }
  constexpr ParamInfo onStrip() const {
    ParamInfo p = *this;
    p.strip = StripLaw::kSquareLaw;
    return p;
  }
  constexpr ParamInfo shows(Mirror m) const {
    ParamInfo p = *this;
    p.mirror = m;
    return p;
  }
};

namespace texttable {

inline constexpr ParamProperties kNoProperties{};
inline constexpr ParamProperties kSwitchProperties{
    kVstParameterIsSwitch | kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep,
    0,
    1,
    1,
    1,
    true};
// Flags 0: the integer fields are written but declare nothing to the host.
constexpr ParamProperties counted(VstInt32 max) { return {0, 1, max, 1, 0, false}; }
constexpr ParamProperties floatSteps(float step, float small, float large) {
  return {kVstParameterUsesFloatStep, 0, 0, 0, 0, false, step, small, large};
}

constexpr ParamInfo value(const char* name, const char* label, TextKind kind,
                          ParamProperties properties = kNoProperties) {
  return {name, label, 0, kind, {}, nullptr, properties};
}
constexpr ParamInfo balance(const char* name, const char* left, const char* right) {
  return {name, "%", 0, TextKind::kBalance, {left, right}, nullptr, kNoProperties};
}
constexpr ParamInfo onOff(const char* name) {
  return {name, "", 2, TextKind::kSwitch, {"off", "on"}, nullptr, kSwitchProperties};
}
constexpr ParamInfo twoWay(const char* name, const char* off, const char* on) {
  return {name, "", 2, TextKind::kSwitch, {off, on}, nullptr, kSwitchProperties};
}
// Steps shown by a number of the note tables or the range list; no control of their own.
constexpr ParamInfo counter(const char* name, const char* label, int steps, VstInt32 max) {
  return {name, label, steps, TextKind::kInt, {}, nullptr, counted(max)};
}

}  // namespace texttable

// clang-format off
inline constexpr ParamInfo kParamTable[kNumSoundParams] = {
    texttable::value("Main In", "dB", TextKind::kDb),
    texttable::value("Main Out", "dB", TextKind::kDb),
    texttable::balance("Main Mix", "D", "W"),
    texttable::value("DlyL Fb", "dB", TextKind::kDb).paired(kDlyRFb).shows(Mirror::kEffectValue),
    texttable::value("DlyR Fb", "dB", TextKind::kDb).paired(kDlyLFb).shows(Mirror::kEffectValue),
    texttable::balance("DlyL FbPan", "L", "R").paired(kDlyRFbPan, Link::kMirrored)
        .shows(Mirror::kEffectValue),
    texttable::balance("DlyR FbPan", "L", "R").paired(kDlyLFbPan, Link::kMirrored)
        .shows(Mirror::kEffectValue),
    texttable::onOff("DlyL FbInv").paired(kDlyRFbInv),
    texttable::onOff("DlyR FbInv").paired(kDlyLFbInv),
    {"Mod LfoWave", "", 5, TextKind::kChoice, {"sin", "sqr", "tri", "saw", "rnd"}, "err",
     texttable::counted(5)},
    texttable::value("Mod LfoRate", "Hz", TextKind::kFloat).onStrip(),
    texttable::value("Mod LfoOffset", "deg", TextKind::kOffset),
    texttable::balance("Mod Source", "L", "E"),
    texttable::value("Flt Mod", "%", TextKind::kSignedPercent).shows(Mirror::kEffectValue),
    {"Flt Type", "", 3, TextKind::kChoice, {"LPF", "BPF", "HPF"}, "err", texttable::counted(3)},
    texttable::value("Flt Cutoff", "Hz", TextKind::kInt).shows(Mirror::kEffectValue),
    texttable::value("Flt Res", "", TextKind::kFloat).shows(Mirror::kEffectValue),
    texttable::value("Vco Manual", "x", TextKind::kFloat),
    texttable::value("Vco Mod", "%", TextKind::kSignedPercent),
    texttable::onOff("DlyL DlyInv").paired(kDlyRDlyInv),
    texttable::onOff("DlyR DlyInv").paired(kDlyLDlyInv),
    texttable::value("Drv Gain", "dB", TextKind::kDb),
    texttable::value("Mod EnvSpeed", "ms", TextKind::kInt,
                     texttable::floatSteps(1.f / 900.f, 1.f / 900.f, 1.f / 90.f)),
    {"Flt Mode", "", 3, TextKind::kChoice, {"in", "fb", "fx"}, nullptr, texttable::counted(3)},
    texttable::twoWay("DlyL Mode", "time", "note").paired(kDlyRMode),
    texttable::twoWay("DlyR Mode", "time", "note").paired(kDlyLMode),
    texttable::counter("DlyL Num", "", 5, 5).paired(kDlyRNum).shows(Mirror::kNoControl),
    texttable::counter("DlyR Num", "", 5, 5).paired(kDlyLNum).shows(Mirror::kNoControl),
    // The 13 denominators declare a maximum of 14.
    texttable::counter("DlyL Den", "", 13, 14).paired(kDlyRDen).shows(Mirror::kNoControl),
    texttable::counter("DlyR Den", "", 13, 14).paired(kDlyLDen).shows(Mirror::kNoControl),
    texttable::counter("DlyL Range", "ms", 3, 3).paired(kDlyRRange),
    texttable::counter("DlyR Range", "ms", 3, 3).paired(kDlyLRange),
    texttable::twoWay("Mod LfoMode", "freq", "note"),
    texttable::counter("Mod LfoNum", "", 5, 5).shows(Mirror::kNoControl),
    texttable::counter("Mod LfoDen", "", 13, 14).shows(Mirror::kNoControl),
    texttable::value("DlyL Time", "ms", TextKind::kMilliseconds,
                     texttable::floatSteps(0.0001f, 0.0001f, 0.1f)).paired(kDlyRTime).onStrip(),
    texttable::value("DlyR Time", "ms", TextKind::kMilliseconds,
                     texttable::floatSteps(0.0001f, 0.0001f, 0.1f)).paired(kDlyLTime).onStrip(),
    {"Rvb Mode", "", 2, TextKind::kChoice, {"fx", "out"}, nullptr, texttable::kSwitchProperties},
    {"Rvb Type", "", 2, TextKind::kChoice, {"spring", "plate"}, nullptr,
     texttable::kSwitchProperties},
    texttable::value("Rvb Damp", "%", TextKind::kFloat),
    texttable::value("Rvb Amt", "%", TextKind::kFloat),
    texttable::onOff("Main Bypass").shows(Mirror::kBypass),
    texttable::onOff("Flt On"),
    texttable::onOff("Drv On"),
    texttable::onOff("Mod On"),
    texttable::onOff("Vco On"),
    texttable::onOff("Rvb On"),
    texttable::value("Mod Sens", "%", TextKind::kSignedPercent),
};
// clang-format on

constexpr const ParamInfo& paramInfo(int index) { return kParamTable[index]; }
// The step count of a stepped parameter (0: continuous).
constexpr int stepsOf(int index) { return kParamTable[index].steps; }

// The value a linked partner takes when parameter `index` gets v.
constexpr float partnerValue(int index, float v) {
  return kParamTable[index].link == Link::kMirrored ? 1.f - v : v;
}

namespace paramtable {
constexpr bool partnersAgree() {
  for (int i = 0; i < kNumSoundParams; ++i) {
    const ParamInfo& p = kParamTable[i];
    if ((p.partner < 0) != (p.link == Link::kNone)) return false;
    if (p.partner < 0) continue;
    const ParamInfo& q = kParamTable[p.partner];
    if (q.partner != i || q.link != p.link || q.steps != p.steps || q.strip != p.strip ||
        q.mirror != p.mirror)
      return false;
  }
  return true;
}
static_assert(partnersAgree(), "partners name each other and follow the same rules");
}  // namespace paramtable

// The square law of the panel's strips (the delay times, the LFO rate and the tempo): the strip
// holds the square root of the value it stands for.
namespace strip {
inline float shown(float value) { return std::sqrt(value); }
inline float value(float shownValue) { return shownValue * shownValue; }
}  // namespace strip

}  // namespace qrv
