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
  if (modulationOn) b.envMods = envelopeModulation(b.envFollows, b.smoothed[kSmModSource]);
}

QRV_STAGE void QRV::drawRandom(Block& b) {
  b.ch[kLeft].lfo = randomWave.draw();
  if (b.lfoPhaseL != b.lfoPhaseR)
    b.ch[kRight].lfo = randomWave.draw();
  else
    b.ch[kRight].lfo = b.ch[kLeft].lfo;
}

// The powers of two through which the modulation reaches the cutoff and the delay clocks, from
// the channels' LFO values in the low lanes.
QRV_STAGE void QRV::modulationPowers(Block& b, Lanes lfo, bool cutoff, bool clocks) {
  const Smoothers& sm = b.smoothed;
  const float share = 1.f - sm[kSmModSource];
  const float cutoffDepth = 3.f * sm[kSmFltModDepth];
  if (!clocks) {
    if (cutoff) b.cutoffMod = pow2(cutoffDepth * (leftLane(lfo) * share + leftLane(b.envMods)));
    return;
  }
  // Lanes 0 and 1 the clocks' amounts, lane 2 the cutoff's (the left channel's): the clocks take
  // the followers' share over the ring length, the cutoff takes it whole (x * 1 and x / 1 are
  // x). Division by a power of two is multiplication by its inverse, to the bit.
  const float inverse = b.envLengthInverse;
  const float n = b.envLengthF;
  const Lanes followers = inverse != 0.f ? b.envMods * Lanes{inverse, inverse, 1.f, 1.f}
                                         : b.envMods / Lanes{n, n, 1.f, 1.f};
  // The clocks' amounts held at 1, a NaN amount kept as it is (min takes its second operand
  // unless the first is less); the infinite bound leaves the cutoff's amount alone.
  const Lanes m = _mm_movelh_ps(lfo, lfo) * share;  // the LFO's upper lanes may hold other values
  const Lanes amount = _mm_min_ps(Lanes{1.f, 1.f, INFINITY, INFINITY}, m + followers);
  const float clockDepth = sm[kSmVcoModDepth];
  const Lanes toPowers = amount * Lanes{clockDepth, clockDepth, cutoffDepth, 0.f};
  // The powers side by side, with pow2's bits.
  const Lanes p = cutoff ? pow2Lanes(toPowers) : pow2LeftRight(toPowers);
  b.clockMods = _mm_movelh_ps(p, p);
  if (cutoff) b.cutoffMod = p[2];
}

// The powers only for the filter and the clock if they run; the block's end takes the others
// from its last sample (modulationPowers), before any later block reads them.
QRV_STAGE void QRV::modulation(Block& b, bool modulationOn, bool filterOn, bool clockOn) {
  if (!modulationOn) {
    b.cutoffMod = 1.f;
    b.clockMods = bothLanes(1.f);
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
    modulationPowers(b, lanes(b.ch[kLeft].lfo, b.ch[kRight].lfo), filterOn, clockOn);
  } else {
    // Both channels' waves, and all three phases, in lanes (see Block::lfoPhases).
    b.lfoValues = lfoStep(wave, b.lfoValues, b.lfoPhases, sineTable, kSineTableSize, b.smoothCoeff,
                          b.smoothGain);
    b.lfoPhases = advancePhase(b.lfoPhases, inc);
    modulationPowers(b, b.lfoValues, filterOn, clockOn);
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
