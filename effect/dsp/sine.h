// 2 sin(q) in double, rounded to float, as static_cast<float>(2.0 * std::sin(double(q))) gives
// it, without the C library's call: that sine saves and restores the rounding mode on every
// call, and while the modulation moves the filter's cutoff it is taken every sample, on the
// path from one sample's feedback to the next. For |q| <= 0.8 a polynomial gives the double to
// within a few units of its last place; only where that leaves the float in doubt (next to a
// midpoint between two floats, about one argument in ten million) is the library asked.
// tests/dsp/sine_test.cpp compares the two for every float argument of magnitude up to 1.
#pragma once

#include <cmath>

namespace qrv {

inline float twiceSine(float q) {
  const double x = q;
  if (x == 0.0) return static_cast<float>(2.0 * x);  // the sum below would turn -0 into +0
  if (std::fabs(x) <= 0.8) {
    // sin x = x + x^3 (c3 + c5 x^2 + ... + c17 x^14), the Taylor terms (the next is below
    // 2^-62 of sin x here), grouped so that few products wait on each other.
    constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                     c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0,
                     c15 = -1.0 / 1307674368000.0, c17 = 1.0 / 355687428096000.0;
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double x8 = x4 * x4;
    const double low = (c3 + c5 * x2) + x4 * (c7 + c9 * x2);
    const double high = (c11 + c13 * x2) + x4 * (c15 + c17 * x2);
    const double y = 2.0 * (x + x * x2 * (low + x8 * high));
    // Every double within the margin rounds to one float: so does the library's. (The value
    // returned does not wait for the test, only the branch does.)
    const auto f = static_cast<float>(y);
    const double margin = std::fabs(y) * 0x1p-48;
    if (static_cast<float>(y - margin) == static_cast<float>(y + margin)) return f;
  }
  return static_cast<float>(2.0 * std::sin(x));
}

}  // namespace qrv
