// What the host and the readout see of the 48 sound parameters: name, unit label, step count,
// how the value text is built and the step properties, one row per parameter. The texts, the
// properties and their tests all read this one table.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/vst/aeffect.h"
#include "platform/vst/dispatchtext.h"
#include "presets/presetstruct.h"

namespace qrv {

// Every parameter text gets the dispatcher's 24 bytes, terminator included. Linux hosts give
// 64 to 256 bytes, so the interface's nominal 8 would only cut names into look-alikes
// ("CC# Main" twice); the longest name, "CC# Mod LfoOffset", needs 18.
inline constexpr std::size_t kParamTextBytes = vst::textLimit(effGetParamName);
static_assert(kParamTextBytes == vst::textLimit(effGetParamLabel) &&
              kParamTextBytes == vst::textLimit(effGetParamDisplay));
// The length limit handed to the base's dB2string, float2string and int2string.
inline constexpr int kValueTextLimit = 12;
inline constexpr std::string_view kMidiNamePrefix = "CC# ";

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
// Steps shown by a number of the note tables or the range list.
constexpr ParamInfo counter(const char* name, const char* label, int steps, VstInt32 max) {
  return {name, label, steps, TextKind::kInt, {}, nullptr, counted(max)};
}

}  // namespace texttable

// clang-format off
inline constexpr ParamInfo kParamTable[kNumSoundParams] = {
    texttable::value("Main In", "dB", TextKind::kDb),
    texttable::value("Main Out", "dB", TextKind::kDb),
    texttable::balance("Main Mix", "D", "W"),
    texttable::value("DlyL Fb", "dB", TextKind::kDb),
    texttable::value("DlyR Fb", "dB", TextKind::kDb),
    texttable::balance("DlyL FbPan", "L", "R"),
    texttable::balance("DlyR FbPan", "L", "R"),
    texttable::onOff("DlyL FbInv"),
    texttable::onOff("DlyR FbInv"),
    {"Mod LfoWave", "", 5, TextKind::kChoice, {"sin", "sqr", "tri", "saw", "rnd"}, "err",
     texttable::counted(5)},
    texttable::value("Mod LfoRate", "Hz", TextKind::kFloat),
    texttable::value("Mod LfoOffset", "deg", TextKind::kOffset),
    texttable::balance("Mod Source", "L", "E"),
    texttable::value("Flt Mod", "%", TextKind::kSignedPercent),
    {"Flt Type", "", 3, TextKind::kChoice, {"LPF", "BPF", "HPF"}, "err", texttable::counted(3)},
    texttable::value("Flt Cutoff", "Hz", TextKind::kInt),
    texttable::value("Flt Res", "", TextKind::kFloat),
    texttable::value("Vco Manual", "x", TextKind::kFloat),
    texttable::value("Vco Mod", "%", TextKind::kSignedPercent),
    texttable::onOff("DlyL DlyInv"),
    texttable::onOff("DlyR DlyInv"),
    texttable::value("Drv Gain", "dB", TextKind::kDb),
    texttable::value("Mod EnvSpeed", "ms", TextKind::kInt,
                     texttable::floatSteps(1.f / 900.f, 1.f / 900.f, 1.f / 90.f)),
    {"Flt Mode", "", 3, TextKind::kChoice, {"in", "fb", "fx"}, nullptr, texttable::counted(3)},
    texttable::twoWay("DlyL Mode", "time", "note"),
    texttable::twoWay("DlyR Mode", "time", "note"),
    texttable::counter("DlyL Num", "", 5, 5),
    texttable::counter("DlyR Num", "", 5, 5),
    // The 13 denominators declare a maximum of 14.
    texttable::counter("DlyL Den", "", 13, 14),
    texttable::counter("DlyR Den", "", 13, 14),
    texttable::counter("DlyL Range", "ms", 3, 3),
    texttable::counter("DlyR Range", "ms", 3, 3),
    texttable::twoWay("Mod LfoMode", "freq", "note"),
    texttable::counter("Mod LfoNum", "", 5, 5),
    texttable::counter("Mod LfoDen", "", 13, 14),
    texttable::value("DlyL Time", "ms", TextKind::kMilliseconds,
                     texttable::floatSteps(0.0001f, 0.0001f, 0.1f)),
    texttable::value("DlyR Time", "ms", TextKind::kMilliseconds,
                     texttable::floatSteps(0.0001f, 0.0001f, 0.1f)),
    {"Rvb Mode", "", 2, TextKind::kChoice, {"fx", "out"}, nullptr, texttable::kSwitchProperties},
    {"Rvb Type", "", 2, TextKind::kChoice, {"spring", "plate"}, nullptr,
     texttable::kSwitchProperties},
    texttable::value("Rvb Damp", "%", TextKind::kFloat),
    texttable::value("Rvb Amt", "%", TextKind::kFloat),
    texttable::onOff("Main Bypass"),
    texttable::onOff("Flt On"),
    texttable::onOff("Drv On"),
    texttable::onOff("Mod On"),
    texttable::onOff("Vco On"),
    texttable::onOff("Rvb On"),
    texttable::value("Mod Sens", "%", TextKind::kSignedPercent),
};
// clang-format on

namespace texttable {
constexpr std::size_t length(const char* s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}
constexpr bool fitsLimits() {
  for (const ParamInfo& p : kParamTable) {
    if (kMidiNamePrefix.size() + length(p.name) + 1 > kParamTextBytes) return false;
    if (length(p.label) + 1 > kParamTextBytes) return false;
    for (const char* c : p.choices)
      if (c && length(c) + 1 > kParamTextBytes) return false;
  }
  return true;
}
static_assert(fitsLimits(), "every name, also with the CC# prefix, and label must fit");
}  // namespace texttable

// The quantity cut toward zero to an integer; NaN gives 0 and the ends of the range saturate,
// so a stray host value never makes the conversion undefined.
inline long cutToLong(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647L;
  if (x <= -2147483647.0) return -2147483647L;
  return static_cast<long>(x);
}

// The right-hand share of a balance, floor(101 v) held to 0..100 (v = 1 gives 101).
inline long balanceShare(float v) {
  const long w = cutToLong(std::floor(101.f * v));
  return w < 0 ? 0 : (w > 100 ? 100 : w);
}

// The step a stepped text reads for v: floor(v n) made an integer by adding 0.5 and cutting
// toward zero, at most n - 1. Unlike the engine's clamped step it goes negative for v below
// -1/n, which the texts show as "err", "on" or nothing; NaN reads as step 0.
inline long textStep(float v, long n) {
  const long s = cutToLong(std::floor(static_cast<double>(v) * static_cast<double>(n)) + 0.5);
  return s > n - 1 ? n - 1 : s;
}

// A table index from a stored step, held inside a table of n entries.
inline long clampIndex(long step, long n) { return step < 0 ? 0 : (step >= n ? n - 1 : step); }

}  // namespace qrv
