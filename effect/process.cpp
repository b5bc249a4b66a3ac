// The processing loop: block set-up, then the stages of each sample in their fixed order.
// Runs on the audio thread under the effect lock; allocates nothing and calls nothing that
// blocks (the host's time query is a plain callback).
#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "effect/delay.h"
#include "effect/dsp/limiter.h"
#include "effect/filtermod.h"
#include "effect/qrv.h"
#include "effect/vectorisa.h"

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
  b.envLengthInverse =
      b.envLength > 0 && (b.envLength & (b.envLength - 1)) == 0 ? 1.f / b.envLengthF : 0.f;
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
  b.isa = vectorIsa();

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
    k.lfo = s.lfo;
    k.meterHistory = s.meterHistory;
    k.meterMax = meterMax[c];
    k.meterMin = meterMin[c];
  }
  b.envMods = lanes(ch[kLeft].envMod, ch[kRight].envMod);
  b.clockMods = lanes(ch[kLeft].clockMod, ch[kRight].clockMod);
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

// The input stage over n samples at rest: x = gain * boundedInput(in), where the gain alternates
// between g0 (even k) and g1 (odd k). Each lane makes the scalar choice and the one product.
void boundedInputs(const float* in, float* x, int n, float g0, float g1) {
  const __m128 gain = _mm_setr_ps(g0, g1, g0, g1);
  const __m128 sign = _mm_set1_ps(-0.f);
  const __m128 bound = _mm_set1_ps(kInputBound);
  const __m128 infinity = _mm_set1_ps(INFINITY);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m128 v = _mm_loadu_ps(in + k);
    const __m128 magnitude = _mm_andnot_ps(sign, v);
    const __m128 passes = _mm_cmple_ps(magnitude, bound);  // false for NaN
    const __m128 finite = _mm_cmplt_ps(magnitude, infinity);
    const __m128 held = _mm_or_ps(_mm_and_ps(v, sign), bound);
    const __m128 b =
        _mm_or_ps(_mm_and_ps(passes, v), _mm_andnot_ps(passes, _mm_and_ps(finite, held)));
    _mm_storeu_ps(x + k, _mm_mul_ps(gain, b));
  }
  for (; k < n; ++k) x[k] = (k % 2 ? g1 : g0) * boundedInput(in[k]);
}

// n samples into a meter history at pos, wrapping as the per-sample write does.
void record(float* history, long length, long pos, const float* x, int n) {
  while (n > 0) {
    const long m = std::min<long>(n, length - pos);
    std::copy_n(x, m, history + pos);
    x += m;
    n -= static_cast<int>(m);
    pos = 0;
  }
}

// The output stage over n samples at rest: the wet pairs w (times the mix) plus, unless the
// reverb took it already, (1 - mix) * dry, then times the output gain; the mix and the gain
// alternate as the gains above.
void mixOutputs(const float (*w)[2], const float* dryL, const float* dryR, float* outL, float* outR,
                int n, bool dryAdded, float mix0, float mix1, float gain0, float gain1) {
  const __m128 dryShare = _mm_sub_ps(_mm_set1_ps(1.f), _mm_setr_ps(mix0, mix1, mix0, mix1));
  const __m128 gain = _mm_setr_ps(gain0, gain1, gain0, gain1);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m128 a = _mm_loadu_ps(w[k]);      // l0 r0 l1 r1
    const __m128 b = _mm_loadu_ps(w[k + 2]);  // l2 r2 l3 r3
    __m128 l = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    __m128 r = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    if (!dryAdded) {
      l = _mm_add_ps(l, _mm_mul_ps(dryShare, _mm_loadu_ps(dryL + k)));
      r = _mm_add_ps(r, _mm_mul_ps(dryShare, _mm_loadu_ps(dryR + k)));
    }
    _mm_storeu_ps(outL + k, _mm_mul_ps(gain, l));
    _mm_storeu_ps(outR + k, _mm_mul_ps(gain, r));
  }
  for (; k < n; ++k) {
    float l = w[k][0], r = w[k][1];
    if (!dryAdded) {
      const float share = 1.f - (k % 2 ? mix1 : mix0);
      l += share * dryL[k];
      r += share * dryR[k];
    }
    const float g = k % 2 ? gain1 : gain0;
    outL[k] = g * l;
    outR[k] = g * r;
  }
}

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
    s.lfo = k.lfo;
    s.envMod = b.envMods[c];
    s.clockMod = b.clockMods[c];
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
  b.envFollows = lanes(b.ch[kLeft].envFollow, b.ch[kRight].envFollow);
  const bool lfoInLanes = (kStages & kStageModulation) != 0 && b.lfoWave != kRandomWave;
  if (lfoInLanes) {
    b.lfoPhases = Lanes{b.lfoPhaseL, b.lfoPhaseR, b.lfoPhase, b.lfoPhase};
    b.lfoValues = lanes(b.ch[kLeft].lfo, b.ch[kRight].lfo);
  }
  constexpr bool kFilter = (kStages & kStageFilter) != 0;
  constexpr bool kClock = (kStages & kStageClock) != 0;
  constexpr bool kModulation = (kStages & kStageModulation) != 0;
  constexpr bool kReverb = (kStages & kStageReverb) != 0;
  // The input and the output stage at rest run over a chunk at a time outside the loop (the
  // gains only alternate then, and the meters only record): `passed` loops take the input from x,
  // leave the dry signal there, the wet share in w and, without the drive, the line input in d.
  constexpr VstInt32 kChunk = 256;
  float x[2][kChunk], d[2][kChunk];
  float w[kChunk][2];
  // The front of a sample, up to the reverb's input: (wL, wR) the wet signal times the mix,
  // with the dry share added already when the reverb sits on the output.
  struct Front {
    float wL, wR, dryL, dryR, mix, outGain;
  };
  const BiquadCoeffsOf<Lanes> aliasCoeffs = inBothLanes(b.aliasCoeffs);
  auto front = [&](VstInt32 i, auto passed) {
    constexpr bool kPassed = decltype(passed)::value;
    const VstInt32 k = i & (kChunk - 1);
    smoothParameters(b);
    const Smoothers& sm = b.smoothed;

    float xL, xR;
    if constexpr (kPassed) {
      xL = x[kLeft][k];
      xR = x[kRight][k];
    } else {
      xL = sm[kSmInGain] * boundedInput(inL[i]);
      xR = sm[kSmInGain] * boundedInput(inR[i]);
      updateMeters(b, xL, xR);
    }

    if constexpr (kFilter) {
      filterCoefficients(b, kPassed);
      if (b.fltMode == 0) filterInput(b, xL, xR);
    }
    const float dryL = xL;
    const float dryR = xR;
    if constexpr (kPassed && kFilter) {
      x[kLeft][k] = dryL;
      x[kRight][k] = dryR;
    }

    if constexpr (kClock) {
      const Lanes a = b.alias.step(aliasCoeffs, lanes(xL, xR));
      xL = leftLane(a);
      xR = rightLane(a);
    }
    float dL, dR;
    mixFeedback(b, xL, xR, dL, dR);
    const float absDL = std::fabs(dL);
    const float absDR = std::fabs(dR);
    if (!kPassed || b.drvOn) {
      driveLimiter(b, dL, dR);
    } else {
      d[kLeft][k] = dL;
      d[kRight][k] = dR;
    }
    envelopeFollowers(b, kModulation, absDL, absDR);
    modulation(b, kModulation, kFilter, kClock);

    float yL, yR;
    delayLines(b, kClock, kPassed, dL, dR, yL, yR);
    if constexpr (!kPassed) {
      fade(b, kLeft, yL);
      fade(b, kRight, yR);
    }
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
    if constexpr (kPassed) {
      w[k][kLeft] = f.wL;
      w[k][kRight] = f.wR;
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
  const ReverbSettings reverbSettings = b.reverbSettings;
  // The reverb takes a chunk at a time, so its state stays in registers across the chunk. Its
  // input of a sample never depends on its output, and the host's buffers are written only after
  // it: an input buffer that is also the output is read first.
  auto passedChunk = [&](VstInt32 start, VstInt32 n) {
    // Sample k of the chunk reads the smoothers' values[p ^ 1] for even k, values[p] for odd k.
    const Smoothers& sm = b.smoothed;
    const int p = sm.current;
    boundedInputs(inL + start, x[kLeft], n, sm.at(p ^ 1, kSmInGain), sm.at(p, kSmInGain));
    boundedInputs(inR + start, x[kRight], n, sm.at(p ^ 1, kSmInGain), sm.at(p, kSmInGain));
    for (int c = 0; c < 2; ++c) record(b.ch[c].meterHistory, b.meterLength, b.meterPos, x[c], n);
    // The block is shorter than the history, so one wrap at most.
    b.meterPos += n;
    if (b.meterPos >= b.meterLength) b.meterPos -= b.meterLength;

    float firstBias = 0.f;
    for (VstInt32 k = 0; k < n; ++k) {
      front(start + k, std::true_type{});
      if (k == 0) firstBias = b.reverbDenormalBias;
    }
    if constexpr (kReverb) reverb.process(&w[0][0], 2, n, reverbSettings, firstBias, b.isa);
    if (!b.drvOn) {
      // Without the drive only the ring's last cells outlive the chunk.
      const long length = b.envLength;
      const long pos = b.envRingPos;
      for (int c = 0; c < 2; ++c)
        for (VstInt32 k = std::max<VstInt32>(0, n - static_cast<VstInt32>(length)); k < n; ++k)
          b.ch[c].envRing[(pos + k) % length] =
              sm.at(k % 2 ? p : p ^ 1, kSmDriveGain) * std::fabs(d[c][k]);
      b.envRingPos = (pos + n) % length;
    }

    float* oL = outL + start;
    float right[kChunk];
    float* oR = outR ? outR + start : right;
    if (b.bypass) {
      for (VstInt32 k = 0; k < n; ++k) {
        const float l = inL[start + k];
        const float r = inR[start + k];
        oL[k] = l;
        oR[k] = r;
      }
    } else {
      mixOutputs(w, x[kLeft], x[kRight], oL, oR, n, b.reverbOnOutput, sm.at(p ^ 1, kSmMix),
                 sm.at(p, kSmMix), sm.at(p ^ 1, kSmOutGain), sm.at(p, kSmOutGain));
    }
    if (!outR)
      for (VstInt32 k = 0; k < n; ++k) oL[k] = (oL[k] + oR[k]) * 0.5f;
  };

  // A fade runs sample by sample.
  if (b.smoothed.atRest && b.metersScanned && b.fadeAtRest[kLeft] && b.fadeAtRest[kRight]) {
    for (int q = 0; q < 2; ++q) {
      const Smoothers& sm = b.smoothed;
      if constexpr (kFilter) b.dampingAt[q] = recentDamping.get(sm.at(q, kSmResonance), svfDamping);
      if constexpr (kClock)
        b.clockRateAt[q] =
            recentClockRate.get((1.f - sm.at(q, kSmVcoModDepth)) * b.vcoManual, pow2);
    }
    for (VstInt32 start = 0; start < frames; start += kChunk)
      passedChunk(start, std::min(kChunk, frames - start));
  } else if constexpr (!kReverb) {
    for (VstInt32 i = 0; i < frames; ++i) back(i, front(i, std::false_type{}));
  } else {
    // The reverb works on the (wL, wR) pairs in place.
    static_assert(offsetof(Front, wR) == offsetof(Front, wL) + sizeof(float) &&
                  sizeof(Front) % sizeof(float) == 0);
    constexpr std::ptrdiff_t kSpacing = sizeof(Front) / sizeof(float);
    Front f[kChunk];
    for (VstInt32 start = 0; start < frames; start += kChunk) {
      const VstInt32 n = std::min(kChunk, frames - start);
      float firstBias = 0.f;
      for (VstInt32 k = 0; k < n; ++k) {
        f[k] = front(start + k, std::false_type{});
        if (k == 0) firstBias = b.reverbDenormalBias;
      }
      reverb.process(&f[0].wL, kSpacing, n, reverbSettings, firstBias, b.isa);
      for (VstInt32 k = 0; k < n; ++k) back(start + k, f[k]);
    }
  }

  b.ch[kLeft].envFollow = leftLane(b.envFollows);
  b.ch[kRight].envFollow = rightLane(b.envFollows);
  if (lfoInLanes) {
    b.lfoPhaseL = b.lfoPhases[0];
    b.lfoPhaseR = b.lfoPhases[1];
    b.lfoPhase = b.lfoPhases[2];
    b.ch[kLeft].lfo = leftLane(b.lfoValues);
    b.ch[kRight].lfo = rightLane(b.lfoValues);
  }
  block = b;
}

namespace {

using BlockRunner = void (*)(QRV*, Block&, const float*, const float*, float*, float*, VstInt32);

// The loop of one combination in each instruction set: runBlock and every stage inlined into a
// function compiled for the set.
template <unsigned kStages>
void runSse2(QRV* e, Block& b, const float* inL, const float* inR, float* outL, float* outR,
             VstInt32 frames) {
  e->runBlock<kStages>(b, inL, inR, outL, outR, frames);
}
template <unsigned kStages>
[[gnu::target(QRV_TARGET_AVX2), gnu::flatten]] void runAvx2(QRV* e, Block& b, const float* inL,
                                                            const float* inR, float* outL,
                                                            float* outR, VstInt32 frames) {
  e->runBlock<kStages>(b, inL, inR, outL, outR, frames);
}
template <unsigned kStages>
[[gnu::target(QRV_TARGET_AVX512), gnu::flatten]] void runAvx512(QRV* e, Block& b, const float* inL,
                                                                const float* inR, float* outL,
                                                                float* outR, VstInt32 frames) {
  e->runBlock<kStages>(b, inL, inR, outL, outR, frames);
}

using RunnerTable = std::array<std::array<BlockRunner, kStageCombinations>,
                               static_cast<std::size_t>(VectorIsa::kCount)>;

template <std::size_t... kIndex>
constexpr RunnerTable makeRunners(std::index_sequence<kIndex...>) {
  return {{{runSse2<kIndex>...}, {runAvx2<kIndex>...}, {runAvx512<kIndex>...}}};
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

  static constexpr RunnerTable runners =
      makeRunners(std::make_index_sequence<kStageCombinations>{});
  runners[static_cast<std::size_t>(b.isa)][stageIndex(b)](this, b, inL, inR, outL, outR,
                                                          sampleFrames);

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
  if (b.modOn && sampleFrames > 0)
    modulationPowers(b, lanes(b.ch[kLeft].lfo, b.ch[kRight].lfo), !b.fltOn, !b.vcoOn);
  // The followers' modulation signal, left out of the loop while the modulation is off.
  if (!b.modOn)
    b.envMods = envelopeModulation(lanes(b.ch[kLeft].envFollow, b.ch[kRight].envFollow),
                                   b.smoothed[kSmModSource]);

  storeBlock(b, loaded);
}
