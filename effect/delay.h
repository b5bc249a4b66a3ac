// The delay lines: feedback mixing with pan, the drive limiter, the direct and the variable-clock
// line access, the time-change fade, the feedback taps and the feedback clipping.
// Included by process.cpp only, so the per-sample stages inline into its loop.
#pragma once

#include <cmath>

#include "effect/dsp/fade.h"
#include "effect/dsp/limiter.h"
#include "effect/dsp/pow2.h"
#include "effect/qrv.h"

using namespace qrv;

// A pan of 0 keeps the left line's feedback in the left line; for the right line a pan of 1
// keeps it in the right line.
QRV_STAGE void QRV::mixFeedback(Block& b, float aL, float aR, float& dL, float& dR) {
  const Smoothers& sm = b.smoothed;
  const float gL = flushed(b.ch[kLeft].fbSignal * sm[kSmFbL]);
  const float gR = flushed(b.ch[kRight].fbSignal * sm[kSmFbR]);
  const float toR = gL * sm[kSmFbPanL] + gR * sm[kSmFbPanR];
  const float toL = gL + gR - toR;
  dL = aL + toL;
  dR = aR + toR;
}

QRV_STAGE void QRV::driveLimiter(Block& b, float& dL, float& dR) {
  float* d[2] = {&dL, &dR};
  const float drive = b.smoothed[kSmDriveGain];
  // Without the drive only the ring is kept: the sum is taken again at every block start.
  if (b.drvOn) {
    for (int c = 0; c < 2; ++c)
      pushDriven(b.ch[c].envRing, b.ch[c].envSum, b.envRingPos, drive * std::fabs(*d[c]));
  } else {
    for (int c = 0; c < 2; ++c) b.ch[c].envRing[b.envRingPos] = drive * std::fabs(*d[c]);
  }
  if (++b.envRingPos >= b.envLength) b.envRingPos = 0;
  if (!b.drvOn) return;
  for (int c = 0; c < 2; ++c) *d[c] *= limiterGain(b.ch[c].envSum, b.envLengthF);
}

QRV_STAGE void QRV::delayLines(Block& b, bool clockOn, bool atRest, float dL, float dR, float& yL,
                               float& yR) {
  ChannelBlock& l = b.ch[kLeft];
  ChannelBlock& r = b.ch[kRight];
  if (!clockOn) {
    if (b.keepInputHistory) pushHistory(b.clock.inHist, lanes(dL, dR));
    yL = DelayLine{l.line, b.delayLength, l.writePos, l.readPos}.writeRead(dL);
    yR = DelayLine{r.line, b.delayLength, r.writePos, r.readPos}.writeRead(dR);
    return;
  }
  const float e = (1.f - b.smoothed[kSmVcoModDepth]) * b.vcoManual;
  const float rate = atRest ? b.clockRateAt[b.smoothed.current] : recentClockRate.get(e, pow2);
  // With the clock on the history is always kept; pushed after the rate, whose computation may
  // be a call, so the pushed values stay in registers for the clock.
  pushHistory(b.clock.inHist, lanes(dL, dR));
  const Lanes y =
      b.clock.run(DelayLine{l.line, b.delayLength, l.writePos, l.readPos},
                  DelayLine{r.line, b.delayLength, r.writePos, r.readPos}, rate * b.clockMods);
  yL = leftLane(y);
  yR = rightLane(y);
}

// The fade's end clears the flag for the other threads at once, so a time change that arrives
// later in the block starts a new fade with the next block.
QRV_STAGE void QRV::fade(Block& b, int channel, float& y) {
  if (b.fadeAtRest[channel]) return;
  ChannelBlock& s = b.ch[channel];
  if (fadeStep(s.fadeGain, s.timeChanged, b.fadeFactor)) {
    s.timeChanged = false;
    dly[channel].timeChanged = false;
    s.readPos = readPositionFor(channel, s.writePos);
  }
  y *= s.fadeGain;
}

// The feedback taps for the next sample and the wet signals, after the filter's loop or effect
// placement; without the drive stage the taps are clipped to full scale.
QRV_STAGE void QRV::tapAndWet(Block& b, bool filterOn, float yL, float yR, float& wetL,
                              float& wetR) {
  float y[2] = {yL, yR};
  float f[2] = {yL, yR};
  bool filtered = false;
  if (filterOn) {
    const long mode = b.fltMode;
    if (mode == 1 || mode == 2) {
      const Lanes out = b.filter.twice(lanes(yL, yR), b.svf, b.fltType, false);
      f[kLeft] = leftLane(out);
      f[kRight] = rightLane(out);
      filtered = true;
      if (mode == 1) {
        y[kLeft] = f[kLeft];
        y[kRight] = f[kRight];
      }
    }
  }
  float wet[2];
  for (int c = 0; c < 2; ++c) {
    ChannelBlock& s = b.ch[c];
    float tap = s.fbSign * y[c];
    wet[c] = s.dlySign * (filtered ? f[c] : y[c]);
    if (!b.drvOn && std::fabs(tap) > 1.f) tap = tap > 0.f ? 1.f : -1.f;
    s.fbSignal = tap;
  }
  wetL = wet[kLeft];
  wetR = wet[kRight];
}
