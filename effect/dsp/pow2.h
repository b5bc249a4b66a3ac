// 2 raised to a float power, as std::pow(2.f, x) gives it, at the cost of exp2f rather than
// powf. glibc computes powf(x, y) as exp2(y * log2(x)) in double through the same exp2 step as
// exp2f, and log2(2) comes out exactly 1, so the two return the same bits for every float;
// tests/dsp/pow2_test.cpp checks that on the C library the tests run against.
#pragma once

#include <cmath>

namespace qrv {

inline float pow2(float x) { return std::exp2(x); }

}  // namespace qrv
