// The state-variable filter in its three placements, the envelope followers, and the LFO with
// the modulation of the filter cutoff and the delay clock.
// Included by process.cpp only, so the per-sample stages inline into its loop.
#pragma once

#include <cmath>

#include "effect/dsp/follower.h"
#include "effect/dsp/lfo.h"
#include "effect/dsp/pow2.h"
#include "effect/qrv.h"

using namespace qrv;

QRV_STAGE void QRV::filterCoefficients(Block& b, bool atRest) {
  const Smoothers& sm = b.smoothed;
  // The damping apart: while the modulation moves the cutoff, the resonance stays.
  const float damping =
      atRest ? b.dampingAt[sm.current] : recentDamping.get(sm[kSmResonance], svfDamping);
  const float fc = sm[kSmCutoff] * b.cutoffMod;
  const auto coefficients = [&b](float f, float q) {
    return svfCoefficientsFor(f, b.cutoffCeiling, b.sampleRate, q);
  };
  // While the modulation moves the cutoff, every sample brings a new one: no cache then.
  b.svf = b.cutoffMoves ? coefficients(fc, damping) : recentSvf.get(fc, damping, coefficients);
}

QRV_STAGE void QRV::filterInput(Block& b, float& xL, float& xR) {
  const Lanes y = b.filter.twice(lanes(xL, xR), b.svf, b.fltType, true);
  xL = leftLane(y);
  xR = rightLane(y);
}

QRV_STAGE void QRV::envelopeFollowers(Block& b, bool modulationOn, float absDL, float absDR) {
  b.envFollows = followEnvelope(b.envFollows, b.envCoeff, lanes(absDL, absDR), b.envGain, b.modSens,
                                b.envLengthF);
  if (modulationOn) {
    const Lanes m = envelopeModulation(b.envFollows, b.smoothed[kSmModSource]);
    b.ch[kLeft].envMod = leftLane(m);
    b.ch[kRight].envMod = rightLane(m);
  }
}

QRV_STAGE void QRV::drawRandom(Block& b) {
  b.ch[kLeft].lfo = randomWave.draw();
  if (b.lfoPhaseL != b.lfoPhaseR)
    b.ch[kRight].lfo = randomWave.draw();
  else
    b.ch[kRight].lfo = b.ch[kLeft].lfo;
}

// The powers of two through which the modulation reaches the cutoff and the delay clocks.
QRV_STAGE void QRV::modulationPowers(Block& b, bool cutoff, bool clocks) {
  const Smoothers& sm = b.smoothed;
  const float n = b.envLengthF;
  const float share = 1.f - sm[kSmModSource];
  const float mL = b.ch[kLeft].lfo * share;
  const float mR = b.ch[kRight].lfo * share;
  const float toCutoff = 3.f * sm[kSmFltModDepth] * (mL + b.ch[kLeft].envMod);
  if (!clocks) {
    if (cutoff) b.cutoffMod = pow2(toCutoff);
    return;
  }
  const float m[2] = {mL, mR};
  float toClock[2];
  for (int c = 0; c < 2; ++c) {
    // Division by a power of two is multiplication by its inverse, to the bit.
    float amount = m[c] + (b.envLengthInverse != 0.f ? b.ch[c].envMod * b.envLengthInverse
                                                     : b.ch[c].envMod / n);
    if (amount > 1.f) amount = 1.f;
    toClock[c] = amount * sm[kSmVcoModDepth];
  }
  // The powers side by side, with pow2's bits.
  const Lanes p = cutoff ? pow2Lanes(Lanes{toClock[kLeft], toClock[kRight], toCutoff, 0.f})
                         : pow2LeftRight(lanes(toClock[kLeft], toClock[kRight]));
  b.ch[kLeft].clockMod = p[0];
  b.ch[kRight].clockMod = p[1];
  if (cutoff) b.cutoffMod = p[2];
}

// The powers only for the filter and the clock if they run; the block's end takes the others
// from its last sample (modulationPowers), before any later block reads them.
QRV_STAGE void QRV::modulation(Block& b, bool modulationOn, bool filterOn, bool clockOn) {
  if (!modulationOn) {
    b.cutoffMod = 1.f;
    b.ch[kLeft].clockMod = b.ch[kRight].clockMod = 1.f;
    return;
  }
  const long wave = b.lfoWave;
  const float inc = b.lfoPhaseInc;
  if (wave == kRandomWave) {
    bool fired = false;
    if (b.positionKnown && --b.countdown == 0) {
      drawRandom(b);
      b.randomAccum = 0.f;
      fired = true;
    }
    if (!fired && b.randomAccum >= kHalfPi) {
      b.randomAccum -= kHalfPi;
      drawRandom(b);
    }
    b.randomAccum += inc;
    b.lfoPhaseL = advancePhase(b.lfoPhaseL, inc);
    b.lfoPhaseR = advancePhase(b.lfoPhaseR, inc);
    b.lfoPhase = advancePhase(b.lfoPhase, inc);
  } else {
    // Both channels' waves, and all three phases, in lanes (see Block::lfoPhases).
    b.lfoValues = lfoStep(wave, b.lfoValues, b.lfoPhases, sineTable, kSineTableSize, b.smoothCoeff,
                          b.smoothGain);
    b.lfoPhases = advancePhase(b.lfoPhases, inc);
    b.ch[kLeft].lfo = leftLane(b.lfoValues);
    b.ch[kRight].lfo = rightLane(b.lfoValues);
  }
  modulationPowers(b, filterOn, clockOn);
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
