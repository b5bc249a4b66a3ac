// The processing loop: block set-up, then the stages of each sample in their fixed order.
// Runs on the audio thread under the effect lock; allocates nothing and calls nothing that
// blocks (the host's time query is a plain callback).
#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "effect/delay.h"
#include "effect/dsp/limiter.h"
#include "effect/filtermod.h"
#include "effect/qrv.h"

using namespace qrv;

QRV_STAGE void QRV::smoothParameters(Block& b) {
  b.denormalBias = -b.denormalBias;
  b.reverbDenormalBias = -b.reverbDenormalBias;
  b.smoothed.step(b.smoothCoeff, b.smoothGain, b.denormalBias);
}

// Each history holds what passed meterLength samples ago, so the peaks trail the signal by the
// host's output latency and the meters move with what is heard.
QRV_STAGE void QRV::updateMeters(Block& b, float xL, float xR) {
  b.ch[kLeft].meterHistory[b.meterPos] = xL;
  b.ch[kRight].meterHistory[b.meterPos] = xR;
  if (++b.meterPos >= b.meterLength) b.meterPos = 0;
  if (b.metersScanned) return;
  for (ChannelBlock& c : b.ch) {
    const float old = c.meterHistory[b.meterPos];
    if (old > c.meterMax)
      c.meterMax = old;
    else if (old < c.meterMin)
      c.meterMin = old;
  }
}

QRV_STAGE void QRV::loadBlock(Block& b, bool positionKnown, long countdown) {
  b.fltOn = fltOn != 0;
  b.drvOn = drvOn != 0;
  b.modOn = modOn != 0;
  b.vcoOn = vcoOn != 0;
  b.reverbOn = reverb.mask() != 0 && rvbOn != 0;
  b.bypass = bypass != 0;
  b.reverbOnOutput = rvbMode == 1;
  b.positionKnown = positionKnown;
  b.fltMode = fltMode;
  b.fltType = fltType;
  b.lfoWave = lfoWave;
  b.envLength = envLength;
  b.delayLength = delayLength;
  b.meterLength = meterLength;
  b.envLengthF = static_cast<float>(b.envLength);
  b.envCoeff = envCoeff;
  b.envGain = envGain;
  b.modSens = modSens;
  b.lfoPhaseInc = lfoPhaseInc;
  b.vcoManual = vcoManual;
  b.fadeFactor = fadeFactor;
  b.smoothCoeff = smoothCoeff;
  b.smoothGain = smoothGain;
  b.cutoffCeiling = cutoffCeiling;
  b.sampleRate = sampleRateInUse;
  b.cutoffMoves = b.modOn && fltModDepth != 0.f;
  b.aliasCoeffs = aliasCoeffs;
  b.reverbSettings = ReverbSettings{rvbLoopGain, rvbDiffGain, rvbDampCoeff, rvbAmount};
  b.countdown = countdown;

  float targets[kSmoothedCount];
  smoothingTargets(targets);
  for (int i = 0; i < kSmoothedCount; ++i) {
    b.smoothed.value()[i / 4][i % 4] = smoothed[i];
    b.smoothed.target[i / 4][i % 4] = targets[i];
  }
  b.denormalBias = denormalBias;
  b.reverbDenormalBias = reverbDenormalBias;
  b.svf = svf;
  b.filter.load(ch[kLeft].svf, ch[kRight].svf);
  b.alias.load(ch[kLeft].alias, ch[kRight].alias);
  b.clock.load(ch[kLeft].vco, ch[kRight].vco);
  for (int c = 0; c < 2; ++c) {
    const ChannelState& s = ch[c];
    const DelayParams& d = dly[c];
    ChannelBlock& k = b.ch[c];
    k.line = s.line;
    k.writePos = s.writePos;
    k.readPos = s.readPos;
    k.fadeGain = s.fadeGain;
    k.fbSignal = s.fbSignal;
    k.fbSign = d.fbSign;
    k.dlySign = d.dlySign;
    k.timeChanged = d.timeChanged;
    k.envRing = s.envRing;
    k.envSum = s.envSum;
    k.envFollow = s.envFollow;
    k.envMod = s.envMod;
    k.lfo = s.lfo;
    k.clockMod = s.clockMod;
    k.meterHistory = s.meterHistory;
    k.meterMax = meterMax[c];
    k.meterMin = meterMin[c];
  }
  b.envRingPos = envRingPos;
  b.meterPos = meterPos;
  b.cutoffMod = cutoffMod;
  b.randomAccum = randomAccum;
  b.lfoPhase = lfoPhase;
  b.lfoPhaseL = lfoPhaseL;
  b.lfoPhaseR = lfoPhaseR;
}

namespace {

// The largest and smallest of n values and of the starting hi and lo, four at a time. Each lane
// keeps a value only if it is strictly beyond, as the sequential test does; with finite values,
// hi >= +0 and lo <= +0, neither can become -0, so the result has the sequential bits.
void peaksOf(const float* v, long n, float& hi, float& lo) {
  __m128 h = _mm_set1_ps(hi);
  __m128 l = _mm_set1_ps(lo);
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 x = _mm_loadu_ps(v + i);
    h = _mm_max_ps(x, h);
    l = _mm_min_ps(x, l);
  }
  alignas(16) float hs[4], ls[4];
  _mm_store_ps(hs, h);
  _mm_store_ps(ls, l);
  for (int k = 0; k < 4; ++k) {
    if (hs[k] > hi) hi = hs[k];
    if (ls[k] < lo) lo = ls[k];
  }
  for (; i < n; ++i) {
    if (v[i] > hi) hi = v[i];
    if (v[i] < lo) lo = v[i];
  }
}

}  // namespace

// A block shorter than the histories only takes out samples that were there before it began, so
// their peaks can be found before the loop. The peaks start on either side of 0 (at rest, or
// reset by the display), so no sample can pass both: the maximum and the minimum are independent.
QRV_STAGE void QRV::scanMeters(Block& b, long frames) {
  if (frames >= b.meterLength) return;
  // The samples leaving are those after the write position, wrapping at the end.
  const long first = b.meterPos + 1 < b.meterLength ? b.meterPos + 1 : 0;
  const long tail = std::min(frames, b.meterLength - first);
  for (ChannelBlock& c : b.ch) {
    peaksOf(c.meterHistory + first, tail, c.meterMax, c.meterMin);
    peaksOf(c.meterHistory, frames - tail, c.meterMax, c.meterMin);
  }
  b.metersScanned = true;
}

// Values another thread may have replaced during the block (the LFO phases by a parameter write,
// the peaks by the display's read) keep that thread's value.
QRV_STAGE void QRV::storeBlock(const Block& b, const Block& loaded) {
  for (int i = 0; i < kSmoothedCount; ++i) smoothed[i] = b.smoothed[i];
  denormalBias = b.denormalBias;
  reverbDenormalBias = b.reverbDenormalBias;
  svf = b.svf;
  b.filter.store(ch[kLeft].svf, ch[kRight].svf);
  b.alias.store(ch[kLeft].alias, ch[kRight].alias);
  b.clock.store(ch[kLeft].vco, ch[kRight].vco);
  for (int c = 0; c < 2; ++c) {
    ChannelState& s = ch[c];
    const ChannelBlock& k = b.ch[c];
    s.writePos = k.writePos;
    s.readPos = k.readPos;
    s.fadeGain = k.fadeGain;
    s.fbSignal = k.fbSignal;
    s.envSum = k.envSum;
    s.envFollow = k.envFollow;
    s.envMod = k.envMod;
    s.lfo = k.lfo;
    s.clockMod = k.clockMod;
    meterMax[c].replaceIf(loaded.ch[c].meterMax, k.meterMax);
    meterMin[c].replaceIf(loaded.ch[c].meterMin, k.meterMin);
  }
  envRingPos = b.envRingPos;
  meterPos = b.meterPos;
  cutoffMod = b.cutoffMod;
  randomAccum = b.randomAccum;
  lfoPhase.replaceIf(loaded.lfoPhase, b.lfoPhase);
  lfoPhaseL.replaceIf(loaded.lfoPhaseL, b.lfoPhaseL);
  lfoPhaseR.replaceIf(loaded.lfoPhaseR, b.lfoPhaseR);
}

namespace {

// One loop per combination of the stages that are on: each is free of the tests of the others and
// of the state that they would keep live.
enum StageBit : unsigned {
  kStageFilter = 1,
  kStageClock = 2,
  kStageModulation = 4,
  kStageReverb = 8,
  kStageCombinations = 16
};

unsigned stageIndex(const Block& b) {
  return (b.fltOn ? kStageFilter : 0u) | (b.vcoOn ? kStageClock : 0u) |
         (b.modOn ? kStageModulation : 0u) | (b.reverbOn ? kStageReverb : 0u);
}

}  // namespace

// Works on its own copy of the block, which no call it makes can reach, so the switches are
// constants for the compiler and the state can live in registers.
template <unsigned kStages>
[[gnu::flatten]] void QRV::runBlock(Block& block, const float* inL, const float* inR, float* outL,
                                    float* outR, VstInt32 frames) {
  Block b = block;
  constexpr bool kFilter = (kStages & kStageFilter) != 0;
  constexpr bool kClock = (kStages & kStageClock) != 0;
  constexpr bool kModulation = (kStages & kStageModulation) != 0;
  constexpr bool kReverb = (kStages & kStageReverb) != 0;
  // The front of a sample, up to the reverb's input: (wL, wR) the wet signal times the mix,
  // with the dry share added already when the reverb sits on the output.
  struct Front {
    float wL, wR, dryL, dryR, mix, outGain;
  };
  const BiquadCoeffsOf<Lanes> aliasCoeffs = inBothLanes(b.aliasCoeffs);
  auto front = [&](VstInt32 i) {
    smoothParameters(b);
    const Smoothers& sm = b.smoothed;

    float xL = sm[kSmInGain] * boundedInput(inL[i]);
    float xR = sm[kSmInGain] * boundedInput(inR[i]);
    updateMeters(b, xL, xR);

    if constexpr (kFilter) {
      filterCoefficients(b);
      if (b.fltMode == 0) filterInput(b, xL, xR);
    }
    const float dryL = xL;
    const float dryR = xR;

    if constexpr (kClock) {
      const Lanes a = b.alias.step(aliasCoeffs, lanes(xL, xR));
      xL = leftLane(a);
      xR = rightLane(a);
    }
    float dL, dR;
    mixFeedback(b, xL, xR, dL, dR);
    const float absDL = std::fabs(dL);
    const float absDR = std::fabs(dR);
    driveLimiter(b, dL, dR);
    envelopeFollowers(b, kModulation, absDL, absDR);
    modulation(b, kModulation, kFilter, kClock);

    float yL, yR;
    delayLines(b, kClock, dL, dR, yL, yR);
    fade(b, kLeft, yL);
    fade(b, kRight, yR);
    float wetL, wetR;
    tapAndWet(b, kFilter, yL, yR, wetL, wetR);
    b.ch[kLeft].lastInput = dL;
    b.ch[kRight].lastInput = dR;

    const float mix = sm[kSmMix];
    Front f{wetL * mix, wetR * mix, dryL, dryR, mix, sm[kSmOutGain]};
    if (b.reverbOnOutput) {
      f.wL += (1.f - mix) * dryL;
      f.wR += (1.f - mix) * dryR;
    }
    return f;
  };
  // The rest of a sample after the reverb.
  auto back = [&](VstInt32 i, Front f) {
    if (!b.reverbOnOutput) {
      f.wL += (1.f - f.mix) * f.dryL;
      f.wR += (1.f - f.mix) * f.dryR;
    }
    float oL, oR;
    if (b.bypass) {
      oL = inL[i];
      oR = inR[i];
    } else {
      oL = f.outGain * f.wL;
      oR = f.outGain * f.wR;
    }
    outL[i] = oL;
    if (outR)
      outR[i] = oR;
    else
      outL[i] = (oL + oR) * 0.5f;
  };

  if constexpr (!kReverb) {
    for (VstInt32 i = 0; i < frames; ++i) back(i, front(i));
  } else {
    // The reverb takes a chunk at a time, so its state stays in registers across the chunk.
    // Its input of a sample never depends on its output, and the host's buffers are written
    // only after it: an input buffer that is also the output is read first.
    constexpr VstInt32 kChunk = 256;
    const ReverbSettings reverbSettings = b.reverbSettings;
    // The reverb works on the (wL, wR) pairs in place.
    static_assert(offsetof(Front, wR) == offsetof(Front, wL) + sizeof(float) &&
                  sizeof(Front) % sizeof(float) == 0);
    constexpr std::ptrdiff_t kSpacing = sizeof(Front) / sizeof(float);
    Front f[kChunk];
    for (VstInt32 start = 0; start < frames; start += kChunk) {
      const VstInt32 n = std::min(kChunk, frames - start);
      float firstBias = 0.f;
      for (VstInt32 k = 0; k < n; ++k) {
        f[k] = front(start + k);
        if (k == 0) firstBias = b.reverbDenormalBias;
      }
      reverb.process(&f[0].wL, kSpacing, n, reverbSettings, firstBias);
      for (VstInt32 k = 0; k < n; ++k) back(start + k, f[k]);
    }
  }

  block = b;
}

namespace {

using BlockRunner = void (*)(QRV*, Block&, const float*, const float*, float*, float*, VstInt32);

template <std::size_t... kIndex>
constexpr std::array<BlockRunner, sizeof...(kIndex)> makeRunners(std::index_sequence<kIndex...>) {
  return {[](QRV* e, Block& b, const float* inL, const float* inR, float* outL, float* outR,
             VstInt32 frames) { e->runBlock<kIndex>(b, inL, inR, outL, outR, frames); }...};
}

}  // namespace

void QRV::processReplacingStandard(float** inputs, float** outputs, VstInt32 sampleFrames) {
  float* inL = inputs[0];
  float* inR = isInputConnected(1) ? inputs[1] : inputs[0];
  float* outL = outputs[0];
  float* outR = isOutputConnected(1) ? outputs[1] : nullptr;
  if (!inR) inR = inL;

  for (int c = 0; c < 2; ++c) ch[c].envSum = ringSum(ch[c].envRing, envLength);

  if (VstTimeInfo* info = getTimeInfo(kVstTempoValid)) {
    const auto tempo = static_cast<float>(info->tempo);
    if (tempo != bpm && tempo >= 30.f && tempo <= 400.f) {
      bpm = tempo;
      tempoNorm = (tempo - 30.f) / 370.f;
      tempoChanged(kTempoAll);
    }
  }
  bool positionKnown = false;
  float ppq = 0.f;
  if (VstTimeInfo* info = getTimeInfo(kVstPpqPosValid)) {
    ppq = static_cast<float>(info->ppqPos);
    positionKnown = true;
  }
  if (smoothed[kSmCutoff] > 0.5f * sampleRateInUse) smoothed[kSmCutoff] = 0.5f * sampleRateInUse;
  Block b;
  loadBlock(b, positionKnown, positionKnown ? barCountdown(ppq) : 0);
  const Block loaded = b;
  // With the clock off the line itself holds the last inputs.
  b.keepInputHistory = b.vcoOn || sampleFrames < 4;
  scanMeters(b, sampleFrames);
  b.smoothed.findRest(b.smoothCoeff, b.smoothGain, b.denormalBias);
  for (int c = 0; c < 2; ++c)
    b.fadeAtRest[c] = !b.ch[c].timeChanged && b.ch[c].fadeGain == 1.f && b.fadeFactor <= 1.f;

  static constexpr auto runners = makeRunners(std::make_index_sequence<kStageCombinations>{});
  runners[stageIndex(b)](this, b, inL, inR, outL, outR, sampleFrames);

  // With the clock off the anti-alias filters idle settled on the line input, so switching
  // the clock on starts without a transient.
  if (!b.vcoOn && sampleFrames > 0) {
    b.alias.settle(lanes(b.ch[kLeft].lastInput, b.ch[kRight].lastInput));
  }
  if (!b.keepInputHistory) {
    auto input = [&b](int c, long k) {
      long pos = b.ch[c].writePos - 4 + k;
      if (pos < 0) pos += b.delayLength;
      return b.ch[c].line[pos];
    };
    for (long k = 0; k < 4; ++k) b.clock.inHist[k] = lanes(input(kLeft, k), input(kRight, k));
  }
  if (b.modOn && sampleFrames > 0) modulationPowers(b, !b.fltOn, !b.vcoOn);
  // The followers' modulation signal, left out of the loop while the modulation is off.
  if (!b.modOn)
    for (ChannelBlock& c : b.ch)
      c.envMod = envelopeModulation(c.envFollow, b.smoothed[kSmModSource]);

  storeBlock(b, loaded);
}
