// The working copy of the signal state for one block: loaded from the effect before the loop and
// stored back after it. As locals of the loop these values can stay in registers, since no store
// into a delay line or an output buffer can alias them, as it can the effect's own members; and
// the values other threads write are read once per block instead of once per stage and sample.
#pragma once

#include <cstring>

#include "effect/dsp/biquad.h"
#include "effect/dsp/clockedline.h"
#include "effect/dsp/lanes.h"
#include "effect/dsp/svf.h"
#include "effect/reverb.h"
#include "effect/vectorisa.h"

// The per-sample stages join the block loop whatever the compiler's size limits say: a call
// would make the block's state escape to memory.
#define QRV_STAGE inline __attribute__((always_inline))

namespace qrv {

// The smoothed parameters, in lanes of four (each lane computes what the scalar form would, so
// the packed step gives the same bits).
enum SmoothedIndex : int {
  kSmInGain,
  kSmOutGain,
  kSmMix,
  kSmFbL,
  kSmFbR,
  kSmFbPanL,
  kSmFbPanR,
  kSmModSource,
  kSmFltModDepth,
  kSmCutoff,
  kSmResonance,
  kSmVcoModDepth,
  kSmDriveGain,
  kSmoothedUsed
};
inline constexpr int kSmoothedGroups = 4;
inline constexpr int kSmoothedCount = 4 * kSmoothedGroups;
static_assert(kSmoothedUsed <= kSmoothedCount);

struct Smoothers {
  // At rest the steps only alternate between two values (the bias changes sign every step): then
  // both are kept and a step only turns to the other.
  Lanes values[2][kSmoothedGroups] = {};
  Lanes target[kSmoothedGroups] = {};
  int current = 0;
  bool atRest = false;

  Lanes* value() { return values[current]; }
  const Lanes* value() const { return values[current]; }
  float operator[](int i) const { return at(current, i); }
  // Value i of the set given (at rest the steps alternate between the two sets).
  float at(int set, int i) const { return values[set][i / 4][i % 4]; }
  // The one-pole step s * c + t * g + bias; the unused lanes smooth 0 towards 0.
  void step(float c, float g, float bias) {
    if (atRest) {
      current ^= 1;
      return;
    }
    Lanes* v = value();
    for (int k = 0; k < kSmoothedGroups; ++k) v[k] = v[k] * c + target[k] * g + bias;
  }
  // Whether two steps, with biases -bias and then bias, bring back the present values exactly;
  // from then on, with the same targets, the steps alternate for ever.
  void findRest(float c, float g, float bias) {
    Smoothers next = *this;
    next.atRest = false;
    next.step(c, g, -bias);
    Smoothers back = next;
    back.step(c, g, bias);
    atRest = std::memcmp(back.value(), value(), sizeof values[0]) == 0;
    if (atRest) std::memcpy(values[current ^ 1], next.value(), sizeof values[0]);
  }
};

// One delay channel's share.
struct ChannelBlock {
  float* line = nullptr;
  long writePos = 0;
  long readPos = 0;
  float fadeGain = 1.f;
  float fbSignal = 0.f;
  float fbSign = 1.f;
  float dlySign = 1.f;
  bool timeChanged = false;
  float* envRing = nullptr;
  float envSum = 0.f;
  float envFollow = 0.f;
  float lfo = 0.f;
  float* meterHistory = nullptr;
  float meterMax = 0.f;
  float meterMin = 0.f;
  float lastInput = 0.f;  // the line input of the block's last sample
};

struct Block {
  // Settings, fixed for the block.
  bool fltOn = false, drvOn = false, modOn = false, vcoOn = false, reverbOn = false;
  bool bypass = false, reverbOnOutput = false, positionKnown = false;
  long fltMode = 0, fltType = 0, lfoWave = 0;
  long envLength = 1, delayLength = 1, meterLength = 1;
  float envLengthF = 1.f, envCoeff = 0.f, envGain = 0.f, modSens = 1.f;
  float envLengthInverse = 0.f;  // 1 / envLengthF where that is a power of two, else 0
  float lfoPhaseInc = 0.f, vcoManual = 0.f, fadeFactor = 0.f;
  float smoothCoeff = 0.f, smoothGain = 0.f;
  float cutoffCeiling = 0.f, sampleRate = 0.f;
  bool cutoffMoves = false;  // the modulation moves the cutoff: every sample a new one
  // What a block of this length may leave out of the per-sample work and do once instead:
  bool keepInputHistory = true;  // else the clock's input history is taken from the line at the end
  bool metersScanned = false;    // the peaks of the samples leaving the meter histories are known
  bool fadeAtRest[2] = {};       // gain 1 and no change: the fade leaves the gain at 1
  // With the smoothers at rest, the filter's damping and the clock's rate for each of their two
  // sets of values.
  float dampingAt[2] = {}, clockRateAt[2] = {};
  AliasCoeffs aliasCoeffs;
  ReverbSettings reverbSettings{};
  long countdown = 0;
  VectorIsa isa = VectorIsa::kSse2;  // the instruction set the loop and the reverb run in

  // State.
  Smoothers smoothed;
  float denormalBias = 0.f, reverbDenormalBias = 0.f;
  SvfCoeffs svf;
  ChannelBlock ch[2];
  // Both channels' filters and clocks, a channel in each lane.
  SvfLanes filter;
  AliasFilterLanes alias;
  VariableClockLanes clock;
  long envRingPos = 0;
  long meterPos = 0;
  float cutoffMod = 1.f;
  float randomAccum = 0.f;
  float lfoPhase = 0.f, lfoPhaseL = 0.f, lfoPhaseR = 0.f;
  // In the loop, for every wave but the random one: {lfoPhaseL, lfoPhaseR, lfoPhase, lfoPhase}
  // and the channels' lfo values.
  Lanes lfoPhases{}, lfoValues{};
  Lanes envFollows{};  // the channels' envFollow in the loop
  // The channels' follower modulation and clock modulation powers.
  Lanes envMods{}, clockMods{};
};

}  // namespace qrv
