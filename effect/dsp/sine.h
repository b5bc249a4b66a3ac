// 2 sin(q) in double, rounded to float, as static_cast<float>(2.0 * std::sin(double(q))) gives
// it, without the C library's call: that sine saves and restores the rounding mode on every
// call, and while the modulation moves the filter's cutoff it is taken every sample. For
// 2^-100 <= |q| <= 0.8 a polynomial gives the double to within a few units of its last place;
// only where that leaves the float in doubt (next to a midpoint between two floats, about one
// argument in four million) is the library asked. tests/dsp/sine_test.cpp compares the two for
// every float argument of magnitude up to 1.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qrv {

inline float twiceSine(float q) {
  std::uint32_t qBits;
  std::memcpy(&qBits, &q, sizeof qBits);
  constexpr std::uint32_t kSmallest = 0x0d800000u;  // 2^-100
  constexpr std::uint32_t kLargest = 0x3f4ccccdu;   // 0.8f
  const double x = q;
  if ((qBits & 0x7fffffffu) - kSmallest < kLargest - kSmallest) {
    // sin x = x + x^3 (c3 + c5 x^2 + ... + c15 x^12), the Taylor terms (the next is below 2^-53
    // of sin x here), grouped so that few products wait on each other.
    constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                     c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0,
                     c15 = -1.0 / 1307674368000.0;
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double low = (c3 + c5 * x2) + x4 * (c7 + c9 * x2);
    const double high = (c11 + c13 * x2) + x4 * c15;
    const double y = 2.0 * (x + x * x2 * (low + (x4 * x4) * high));
    // The float is in doubt only if the 29 bits of the double that it drops lie within 64 units
    // of their midpoint; the library's sine, off by much less, then rounds the same way.
    std::uint64_t yBits;
    std::memcpy(&yBits, &y, sizeof yBits);
    if ((yBits & 0x1fffffffu) - (0x10000000u - 64u) >= 128u) return static_cast<float>(y);
  }
  return static_cast<float>(2.0 * std::sin(x));
}

}  // namespace qrv
