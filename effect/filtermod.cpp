// The state-variable filter in its three placements, the envelope followers, and the LFO with
// the modulation of the filter cutoff and the delay clock.
#include <cmath>

#include "effect/qrv.h"

using namespace qrv;

namespace {
constexpr long kRandomWave = 4;
}  // namespace

// The coefficients of a filter run at twice the sample rate, with the damping limited so that
// the filter stays stable at high cutoffs.
void QRV::filterCoefficients() {
  float fc = cutoffSmoothed * cutoffMod;
  if (fc > cutoffCeiling) fc = cutoffCeiling;
  const auto w = static_cast<float>(static_cast<double>(fc) *
                                    (kTwoPiD / static_cast<double>(sampleRateInUse)));
  const float quarter = w * 0.25f;
  svfF = static_cast<float>(2.0 * std::sin(static_cast<double>(quarter)));
  svfQ = 2.f * (1.f - std::pow(resonanceSmoothed, 0.25f));
  float limit =
      static_cast<float>(2.0 / static_cast<double>(svfF) - 0.5 * static_cast<double>(svfF));
  if (limit > 2.f) limit = 2.f;
  if (svfQ > limit) svfQ = limit;
}

// One pass; the cubic term on the band state bounds the filter even without damping. As an
// explicit step the cubic overshoots once the band state passes about 5.2 and then grows
// without bound (a hot input at full resonance and a high cutoff gets there), so the state is
// held within +-5, a range that sane levels never reach; NaN recovers the same way.
float QRV::svfPass(ChannelState& s, float x, long type) const {
  constexpr float kBandBound = 5.f;
  const float f = svfF;
  s.svfLow = s.svfLow + f * s.svfBand;
  s.svfHigh = x - svfQ * s.svfBand - s.svfLow;
  const float band = s.svfBand;
  float next = band + f * s.svfHigh - 0.075f * (band * band * band);
  if (!(next <= kBandBound)) next = kBandBound;  // also NaN
  if (next < -kBandBound) next = -kBandBound;
  s.svfBand = next;
  switch (type) {
    case 0:
      return s.svfLow;
    case 1:
      return s.svfBand;
    default:
      return s.svfHigh;
  }
}

float QRV::filterTwice(ChannelState& s, float x, long type, bool flushBand) const {
  if (flushBand) s.svfBand = flushed(s.svfBand);
  const float first = svfPass(s, x, type);
  if (flushBand) s.svfBand = flushed(s.svfBand);
  const float second = svfPass(s, x, type);
  return (first + second) * 0.5f;
}

void QRV::filterInput(float& xL, float& xR) {
  const long type = fltType;
  xL = filterTwice(ch[kLeft], xL, type, true);
  xR = filterTwice(ch[kRight], xR, type, true);
}

void QRV::envelopeFollowers(float absDL, float absDR) {
  const float n = static_cast<float>(envLength);
  const float coeff = envCoeff;
  const float gain = envGain;
  const float sens = modSens;
  const float abs[2] = {absDL, absDR};
  for (int c = 0; c < 2; ++c) {
    ChannelState& s = ch[c];
    s.envFollow = flushed(coeff * s.envFollow + abs[c] * gain * sens * n);
    s.envMod = (s.envFollow - 0.5f) * 2.f * modSourceSmoothed;
  }
}

void QRV::drawRandom() {
  ch[kLeft].lfo = randomWave.draw();
  if (lfoPhaseL.load() != lfoPhaseR.load())
    ch[kRight].lfo = randomWave.draw();
  else
    ch[kRight].lfo = ch[kLeft].lfo;
}

void QRV::modulation(bool positionKnown, long& countdown) {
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
    for (int c = 0; c < 2; ++c) {
      const float phi = phases[c];
      float& lfo = ch[c].lfo;
      switch (wave) {
        case 0: {
          // Phases come from stored values that may lie outside the wrap; the table index
          // must not.
          float pos = (phi + kPi) * kSineTableScale;
          if (!(pos >= 0.f)) pos = 0.f;
          if (pos > static_cast<float>(kSineTableSize - 1)) pos = kSineTableSize - 1;
          lfo = sineTable[static_cast<int>(pos)];
          break;
        }
        case 1:
          lfo = lfo * smoothCoeff + (phi > 0.f ? 1.f : -1.f) * smoothGain;
          break;
        case 2: {
          const float q = phi / kHalfPi;
          if (phi < -kHalfPi)
            lfo = -2.f - q;
          else if (phi > kHalfPi)
            lfo = 2.f - q;
          else
            lfo = q;
          break;
        }
        default:
          lfo = lfo * smoothCoeff + (phi / kPi) * smoothGain;
          break;
      }
    }
  }
  auto advance = [inc](Relaxed<float>& phase) {
    float p = phase + inc;
    if (p > kPi) p -= kTwoPi;
    phase = p;
  };
  advance(lfoPhaseL);
  advance(lfoPhaseR);
  advance(lfoPhase);

  const float n = static_cast<float>(envLength);
  const float share = 1.f - modSourceSmoothed;
  const float mL = ch[kLeft].lfo * share;
  const float mR = ch[kRight].lfo * share;
  cutoffMod = std::pow(2.f, 3.f * fltModDepthSmoothed * (mL + ch[kLeft].envMod));
  const float m[2] = {mL, mR};
  for (int c = 0; c < 2; ++c) {
    float amount = m[c] + ch[c].envMod / n;
    if (amount > 1.f) amount = 1.f;
    ch[c].clockMod = std::pow(2.f, amount * vcoModDepthSmoothed);
  }
}

// Samples from the block start to the next multiple of 4k quarter notes (k the LFO note
// numerator), so random steps line up with every k-th bar of four beats.
long QRV::barCountdown(float ppq) const {
  const double k = lfoNumerators[lfoNum];
  const double p = ppq;
  const double next = 4.0 * k * std::trunc(p / (4.0 * k) + 1.0);
  const double samples = (next - p) * 60.0 * static_cast<double>(sampleRateInt) / bpm;
  if (!(samples >= 0.0)) return 0;
  if (samples > 1e9) return 1000000000L;
  return static_cast<long>(samples);
}
