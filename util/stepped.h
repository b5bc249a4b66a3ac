// Conversions between normalised values (0..1) and step indices, shared by the effect, the
// preset system and the editor, and the byte-order swap the file and chunk readers use.
#pragma once

#include <cstring>

namespace qrv {

// Step of a normalised value among n steps: floor(value * n), lowered to n - 1 when it reaches n.
// Values below 0 (which would give a negative step) and NaN select step 0, so the result always
// indexes a table of n entries whatever the value.
inline long float2long(float value, long n) {
  const float scaled = value * static_cast<float>(n);
  if (!(scaled >= 0.f)) return 0;  // also NaN
  if (scaled >= static_cast<float>(n)) return n - 1;
  return static_cast<long>(scaled);  // truncation is floor here
}

inline float long2float(long step, long n) {
  return (static_cast<float>(step) + 0.5f) / static_cast<float>(n);
}

// n * value truncated toward zero, lowered to n - 1; NaN and negatives select 0.
inline int paramContToLong(float value, int n) {
  const float scaled = static_cast<float>(n) * value;
  if (!(scaled > 0.f)) return 0;
  if (scaled >= static_cast<float>(n)) return n - 1;
  return static_cast<int>(scaled);
}

inline float paramLongToCont(int step, int n) {
  return static_cast<float>(step) / static_cast<float>(n) + 0.5f / static_cast<float>(n);
}

// Reverses the four bytes at p in place.
inline void mySwapBytes(void* p) {
  unsigned char b[4];
  std::memcpy(b, p, 4);
  const unsigned char r[4] = {b[3], b[2], b[1], b[0]};
  std::memcpy(p, r, 4);
}

}  // namespace qrv
