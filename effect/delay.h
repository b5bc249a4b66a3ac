// The delay lines: feedback mixing with pan, the drive limiter, the direct and the variable-clock
// line access, the time-change fade, the feedback taps and the feedback clipping.
// Included by process.cpp only, so the per-sample stages inline into its loop.
#pragma once

#include <cmath>

#include "effect/dsp/fade.h"
#include "effect/dsp/limiter.h"
#include "effect/qrv.h"

using namespace qrv;

// A pan of 0 keeps the left line's feedback in the left line; for the right line a pan of 1
// keeps it in the right line.
inline void QRV::mixFeedback(float aL, float aR, float& dL, float& dR) {
  const float gL = flushed(ch[kLeft].fbSignal * fbSmoothed[kLeft]);
  const float gR = flushed(ch[kRight].fbSignal * fbSmoothed[kRight]);
  const float toR = gL * fbPanSmoothed[kLeft] + gR * fbPanSmoothed[kRight];
  const float toL = gL + gR - toR;
  dL = aL + toL;
  dR = aR + toR;
}

inline void QRV::driveLimiter(float& dL, float& dR) {
  float* d[2] = {&dL, &dR};
  const float drive = driveGainSmoothed;
  for (int c = 0; c < 2; ++c)
    pushDriven(ch[c].envRing, ch[c].envSum, envRingPos, drive * std::fabs(*d[c]));
  if (++envRingPos >= envLength) envRingPos = 0;
  if (!drvOn) return;
  const auto n = static_cast<float>(envLength);
  for (int c = 0; c < 2; ++c) *d[c] *= limiterGain(ch[c].envSum, n);
}

inline void QRV::delayLines(float dL, float dR, float& yL, float& yR) {
  const float d[2] = {dL, dR};
  float* y[2] = {&yL, &yR};
  for (int c = 0; c < 2; ++c) pushHistory(ch[c].vco.inHist, d[c]);
  if (!vcoOn) {
    for (int c = 0; c < 2; ++c) {
      ChannelState& s = ch[c];
      *y[c] = DelayLine{s.line, delayLength, s.writePos, s.readPos}.writeRead(d[c]);
    }
    return;
  }
  const float e = (1.f - vcoModDepthSmoothed) * vcoManual;
  const float rate = recentClockRate.get(e, [](float x) { return std::pow(2.f, x); });
  for (int c = 0; c < 2; ++c) {
    ChannelState& s = ch[c];
    *y[c] = s.vco.run(DelayLine{s.line, delayLength, s.writePos, s.readPos}, rate * s.clockMod);
  }
}

inline void QRV::fade(int channel, float& y) {
  ChannelState& s = ch[channel];
  DelayParams& d = dly[channel];
  if (fadeStep(s.fadeGain, d.timeChanged, fadeFactor)) {
    d.timeChanged = false;
    placeReadPosition(channel);
  }
  y *= s.fadeGain;
}

// The feedback tap for the next sample and the wet signal, after the filter's loop or effect
// placement; without the drive stage the tap is clipped to full scale.
inline float QRV::tapAndWet(int channel, float y) {
  ChannelState& s = ch[channel];
  const DelayParams& d = dly[channel];
  const float fbSign = d.fbSign;
  const float dlySign = d.dlySign;
  float tap = fbSign * y;
  float wet = dlySign * y;
  if (fltOn) {
    const long mode = fltMode;
    if (mode == 1 || mode == 2) {
      const float f = s.svf.twice(y, svf, fltType, false);
      wet = dlySign * f;
      if (mode == 1) tap = fbSign * f;
    }
  }
  if (!drvOn && std::fabs(tap) > 1.f) tap = tap > 0.f ? 1.f : -1.f;
  s.fbSignal = tap;
  return wet;
}
