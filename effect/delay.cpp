// The delay lines: feedback mixing with pan, the drive limiter, the direct and the variable-clock
// line access, the time-change fade, the feedback taps and the feedback clipping.
#include <cmath>

#include "effect/qrv.h"

using namespace qrv;

void QRV::aliasFilter(ChannelState& s, float& x) const {
  const AliasCoeffs& k = aliasCoeffs;
  float in = x;
  for (int section = 0; section < 2; ++section) {
    Biquad& b = s.alias[section];
    const float y = k.b0 * in + k.b1 * b.x1 + k.b2 * b.x2 - k.a1 * b.y1 - k.a2 * b.y2;
    b.x2 = b.x1;
    b.x1 = in;
    b.y2 = b.y1;
    b.y1 = section == 0 ? flushed(y) : y;
    in = y;
  }
  x = in;
}

// A pan of 0 keeps the left line's feedback in the left line; for the right line a pan of 1
// keeps it in the right line.
void QRV::mixFeedback(float aL, float aR, float& dL, float& dR) {
  const float gL = flushed(ch[kLeft].fbSignal * fbSmoothed[kLeft]);
  const float gR = flushed(ch[kRight].fbSignal * fbSmoothed[kRight]);
  const float toR = gL * fbPanSmoothed[kLeft] + gR * fbPanSmoothed[kRight];
  const float toL = gL + gR - toR;
  dL = aL + toL;
  dR = aR + toR;
}

// Holds the driven level entering the lines at most at 1: the mean m of the driven magnitude
// over the ring gives m * (1 - m/4) up to m = 2 and 1 above.
void QRV::driveLimiter(float& dL, float& dR) {
  float* d[2] = {&dL, &dR};
  const float drive = driveGainSmoothed;
  for (int c = 0; c < 2; ++c) {
    ChannelState& s = ch[c];
    s.envSum -= s.envRing[envRingPos];
    s.envRing[envRingPos] = drive * std::fabs(*d[c]);
    s.envSum += s.envRing[envRingPos];
  }
  if (++envRingPos >= envLength) envRingPos = 0;
  if (!drvOn) return;
  const auto n = static_cast<float>(envLength);
  for (int c = 0; c < 2; ++c) {
    const float sum = ch[c].envSum;
    const float gain = sum > 2.f * n ? n / sum : 1.f - sum * (0.25f / n);
    *d[c] *= gain;
  }
}

void QRV::delayLines(float dL, float dR, float& yL, float& yR) {
  const float d[2] = {dL, dR};
  float* y[2] = {&yL, &yR};
  for (int c = 0; c < 2; ++c) {
    float* h = ch[c].vcoInHist;
    h[0] = h[1];
    h[1] = h[2];
    h[2] = h[3];
    h[3] = d[c];
  }
  if (!vcoOn) {
    for (int c = 0; c < 2; ++c) {
      ChannelState& s = ch[c];
      s.line[s.writePos] = d[c];
      *y[c] = s.line[s.readPos];
      if (++s.readPos >= delayLength) s.readPos = 0;
      if (++s.writePos >= delayLength) s.writePos = 0;
    }
    return;
  }
  // The variable clock: the line advances one slot per tick, `step` ticks per input sample.
  const float e = (1.f - vcoModDepthSmoothed) * vcoManual;
  const float rate = std::pow(2.f, e);
  for (int c = 0; c < 2; ++c) {
    ChannelState& s = ch[c];
    const float old = s.vcoStep;
    const float step = rate * s.clockMod;
    s.vcoStep = step;
    // Keeps the time of the next tick when the rate changes.
    const float p0 = 1.f - (1.f - s.vcoPhase) * step / old;
    float phase = p0 + step;
    const CatmullRomCoeffs in(s.vcoInHist[0], s.vcoInHist[1], s.vcoInHist[2], s.vcoInHist[3]);
    float* out = s.vcoOutHist;
    for (int k = 0; phase >= 1.f; ++k) {
      phase -= 1.f;
      const float t = (1.f - p0 + static_cast<float>(k)) / step;
      s.line[s.writePos] = in.at(t);
      out[0] = out[1];
      out[1] = out[2];
      out[2] = out[3];
      out[3] = s.line[s.readPos];
      if (++s.readPos >= delayLength) s.readPos = 0;
      if (++s.writePos >= delayLength) s.writePos = 0;
    }
    s.vcoPhase = phase;
    *y[c] = CatmullRomCoeffs(out[0], out[1], out[2], out[3]).at(phase);
  }
}

// A time change fades the delayed signal out over 100 ms, jumps, and fades in over 100 ms.
void QRV::fade(int channel, float& y) {
  ChannelState& s = ch[channel];
  DelayParams& d = dly[channel];
  if (d.timeChanged) {
    s.fadeGain *= fadeFactor;
    if (s.fadeGain <= 0.001f) {
      d.timeChanged = false;
      placeReadPosition(channel);
    }
  } else {
    const float up = s.fadeGain / fadeFactor;
    s.fadeGain = up < 1.f ? up : 1.f;
  }
  y *= s.fadeGain;
}

// The feedback tap for the next sample and the wet signal, after the filter's loop or effect
// placement; without the drive stage the tap is clipped to full scale.
float QRV::tapAndWet(int channel, float y) {
  ChannelState& s = ch[channel];
  const DelayParams& d = dly[channel];
  const float fbSign = d.fbSign;
  const float dlySign = d.dlySign;
  float tap = fbSign * y;
  float wet = dlySign * y;
  if (fltOn) {
    const long mode = fltMode;
    if (mode == 1 || mode == 2) {
      const float f = filterTwice(s, y, fltType, false);
      wet = dlySign * f;
      if (mode == 1) tap = fbSign * f;
    }
  }
  if (!drvOn && std::fabs(tap) > 1.f) tap = tap > 0.f ? 1.f : -1.f;
  s.fbSignal = tap;
  return wet;
}
