// Tempo sync: note values of the tempo as delay times and LFO rates, with their caps.
#include "effect/qrv.h"

using namespace qrv;

namespace {
constexpr float kMaxNoteDelayMs = 5000.f;
constexpr float kMinLfoHz = 0.01f;
constexpr float kMaxLfoHz = 15.f;
}  // namespace

// A whole note lasts 240000 / bpm ms, so a numerator of 1 over a denominator of 4 at 120 bpm gives
// a 500 ms delay or a 2 Hz LFO. Only targets named in the mask and in mode 1 are recomputed; the
// editor hears of the tempo regardless.
void QRV::tempoChanged(int which) {
  const float tempo = bpm;
  if ((which & kTempoLfo) && lfoMode == 1) {
    float rate = tempo * noteDenominators[lfoDen] / (240.f * lfoNumerators[lfoNum]);
    if (rate > kMaxLfoHz)
      rate = kMaxLfoHz;
    else if (!(rate >= kMinLfoHz))
      rate = kMinLfoHz;
    setLfoRate(rate);
  }
  for (int c = 0; c < 2; ++c) {
    if (!(which & (c == kLeft ? kTempoLeft : kTempoRight))) continue;
    DelayParams& d = dly[c];
    if (d.mode != 1) continue;
    float ms = 240000.f * delayNumerators[d.num] / (noteDenominators[d.den] * tempo);
    // Negated so that a NaN also ends at the cap.
    if (!(ms <= kMaxNoteDelayMs)) ms = kMaxNoteDelayMs;
    d.timeMs = ms;
    d.timeChanged = true;
  }
  if (editorHooks) editorHooks->setTempo(tempoNorm);
}

// Maps 0..1 to 30..400 bpm; both fields are set first because tempoChanged reads them.
void QRV::setTempo(float v) {
  tempoNorm = v;
  bpm = 370.f * v + 30.f;
  tempoChanged(kTempoAll);
}

float QRV::getTempo() { return tempoNorm; }

// Recomputes the uncapped value, since tempoChanged passes on only capped ones; the mode is not
// consulted.
bool QRV::exceeded(int which) {
  const float tempo = bpm;
  switch (which) {
    case kTempoLeft:
    case kTempoRight: {
      const DelayParams& d = dly[which == kTempoLeft ? kLeft : kRight];
      return 240000.f * delayNumerators[d.num] / (noteDenominators[d.den] * tempo) >
             kMaxNoteDelayMs;
    }
    case kTempoLfo: {
      const float rate = tempo * noteDenominators[lfoDen] / (240.f * lfoNumerators[lfoNum]);
      return rate > kMaxLfoHz || rate < kMinLfoHz;
    }
    default:
      return false;
  }
}
