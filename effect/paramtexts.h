// The host texts' limits and the small number rules the value texts and the readout share;
// the texts themselves come from each parameter's descriptor (effect/paramtable.h).
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

#include "effect/paramtable.h"
#include "platform/vst/dispatchtext.h"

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
