// The envelope follower: a one-pole follower of the sensitivity times the magnitude, whose
// gain carries the 1/n of the ring length that the n here takes back out.
#pragma once

#include "effect/dsp.h"
#include "effect/dsp/lanes.h"

namespace qrv {

// For a float or for both channels' lanes (each lane with the float's bits).
template <typename T>
T followEnvelope(T state, float coeff, T magnitude, float gain, float sens, float n) {
  return flushed(coeff * state + magnitude * gain * sens * n);
}

// The follower as a modulation signal around 0.5, weighted by the envelope's share.
template <typename T>
T envelopeModulation(T follow, float share) {
  return (follow - 0.5f) * 2.f * share;
}

}  // namespace qrv
