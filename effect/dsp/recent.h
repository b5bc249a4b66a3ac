// The last results of a costly function, keyed by the bits of its arguments, so a value whose
// inputs did not change since the last samples is not computed again and comes out identical.
// Two entries: at rest the smoothed values alternate between two neighbours (the bias in each
// smoothing step changes sign every sample).
#pragma once

#include <cstdint>
#include <cstring>

namespace qrv {

inline std::uint32_t floatBits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

template <typename Value>
class Recent {
 public:
  // f(a, b) for the arguments a and b, from the entries when their bits were seen last.
  template <typename F>
  Value get(float a, float b, F f) {
    const std::uint64_t key = (static_cast<std::uint64_t>(floatBits(a)) << 32) | floatBits(b);
    if (filled > 0 && keys[0] == key) return values[0];
    if (filled > 1 && keys[1] == key) return values[1];
    const int slot = next;
    next ^= 1;
    if (filled < 2) ++filled;
    keys[slot] = key;
    values[slot] = f(a, b);
    return values[slot];
  }
  template <typename F>
  Value get(float a, F f) {
    return get(a, 0.f, [&f](float x, float) { return f(x); });
  }
  void clear() { filled = next = 0; }

 private:
  std::uint64_t keys[2] = {};
  Value values[2] = {};
  int filled = 0;
  int next = 0;  // the entry replaced next
};

}  // namespace qrv
