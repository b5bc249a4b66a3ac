// The time-change fade: after a change the gain falls by a factor per sample to 0.001, the read
// position jumps, and the gain rises back by the same factor to 1.
#pragma once

namespace qrv {

// One sample of the fade; true when the fade-out has just ended and the read position must
// jump now.
inline bool fadeStep(float& gain, bool changed, float factor) {
  if (changed) {
    gain *= factor;
    return gain <= 0.001f;
  }
  const float up = gain / factor;
  gain = up < 1.f ? up : 1.f;
  return false;
}

}  // namespace qrv
