// The state-variable filter in its three placements, the envelope followers, and the LFO with
// the modulation of the filter cutoff and the delay clock.
// Included by process.cpp only, so the per-sample stages inline into its loop.
#pragma once

#include <cmath>

#include "effect/dsp/follower.h"
#include "effect/dsp/lfo.h"
#include "effect/qrv.h"

using namespace qrv;

inline void QRV::filterCoefficients() {
  svf = recentSvf.get(cutoffSmoothed * cutoffMod, resonanceSmoothed, [this](float fc, float res) {
    return svfCoefficients(fc, cutoffCeiling, sampleRateInUse, res);
  });
}

inline void QRV::filterInput(float& xL, float& xR) {
  const long type = fltType;
  xL = ch[kLeft].svf.twice(xL, svf, type, true);
  xR = ch[kRight].svf.twice(xR, svf, type, true);
}

inline void QRV::envelopeFollowers(float absDL, float absDR) {
  const float n = static_cast<float>(envLength);
  const float coeff = envCoeff;
  const float gain = envGain;
  const float sens = modSens;
  const float abs[2] = {absDL, absDR};
  for (int c = 0; c < 2; ++c) {
    ChannelState& s = ch[c];
    s.envFollow = followEnvelope(s.envFollow, coeff, abs[c], gain, sens, n);
    s.envMod = envelopeModulation(s.envFollow, modSourceSmoothed);
  }
}

inline void QRV::drawRandom() {
  ch[kLeft].lfo = randomWave.draw();
  if (lfoPhaseL.load() != lfoPhaseR.load())
    ch[kRight].lfo = randomWave.draw();
  else
    ch[kRight].lfo = ch[kLeft].lfo;
}

inline void QRV::modulation(bool positionKnown, long& countdown) {
  if (!modOn) {
    cutoffMod = 1.f;
    ch[kLeft].clockMod = ch[kRight].clockMod = 1.f;
    return;
  }
  const long wave = lfoWave;
  const float inc = lfoPhaseInc;
  if (wave == kRandomWave) {
    bool fired = false;
    if (positionKnown && --countdown == 0) {
      drawRandom();
      randomAccum = 0.f;
      fired = true;
    }
    if (!fired && randomAccum >= kHalfPi) {
      randomAccum -= kHalfPi;
      drawRandom();
    }
    randomAccum += inc;
  } else {
    const float phases[2] = {lfoPhaseL, lfoPhaseR};
    for (int c = 0; c < 2; ++c)
      ch[c].lfo =
          lfoStep(wave, ch[c].lfo, phases[c], sineTable, kSineTableSize, smoothCoeff, smoothGain);
  }
  lfoPhaseL = advancePhase(lfoPhaseL, inc);
  lfoPhaseR = advancePhase(lfoPhaseR, inc);
  lfoPhase = advancePhase(lfoPhase, inc);

  const float n = static_cast<float>(envLength);
  const float share = 1.f - modSourceSmoothed;
  const float mL = ch[kLeft].lfo * share;
  const float mR = ch[kRight].lfo * share;
  cutoffMod = recentCutoffMod.get(3.f * fltModDepthSmoothed * (mL + ch[kLeft].envMod),
                                  [](float e) { return std::pow(2.f, e); });
  const float m[2] = {mL, mR};
  for (int c = 0; c < 2; ++c) {
    float amount = m[c] + ch[c].envMod / n;
    if (amount > 1.f) amount = 1.f;
    ch[c].clockMod = recentClockMod[c].get(amount * vcoModDepthSmoothed,
                                           [](float e) { return std::pow(2.f, e); });
  }
}

// Samples from the block start to the next multiple of 4k quarter notes (k the LFO note
// numerator), so random steps line up with every k-th bar of four beats.
inline long QRV::barCountdown(float ppq) const {
  const double k = lfoNumerators[lfoNum];
  const double p = ppq;
  const double next = 4.0 * k * std::trunc(p / (4.0 * k) + 1.0);
  const double samples = (next - p) * 60.0 * static_cast<double>(sampleRateInt) / bpm;
  if (!(samples >= 0.0)) return 0;
  if (samples > 1e9) return 1000000000L;
  return static_cast<long>(samples);
}
