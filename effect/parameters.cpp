// The parameter model: every change of a sound parameter arrives here, is stored as given and
// turned at once into the working values that processing reads, so that the per-sample loop
// never evaluates a power, exponential or sine for a parameter.
#include <cmath>

#include "effect/paramtable.h"
#include "effect/qrv.h"
#include "seam/effectlockwait.h"
#include "util/stepped.h"

using namespace qrv;

namespace {

// Upper ends of the three time ranges, indexed by the range step. The longest matches the five
// seconds that the delay lines are allocated for.
constexpr float kRangeMs[3] = {100.f, 1000.f, 5000.f};

float signOf(long step) { return step == 1 ? -1.f : 1.f; }

// Takes off or adds one turn only. That is enough because a phase within +-pi is moved by an
// offset of at most pi/2: 3.0 + 1.0 = 4.0 becomes about -2.28.
float wrapPhase(float phase) {
  if (phase < -kPi)
    phase += kTwoPi;
  else if (phase > kPi)
    phase -= kTwoPi;
  return phase;
}

int tempoBit(int channel) { return channel == kLeft ? kTempoLeft : kTempoRight; }

}  // namespace

float QRV::getParameter(VstInt32 index) {
  // Returns the value as it was stored, so resume can pass the reverb type back through
  // setParameter to set it up again.
  if (index >= 0 && index < kNumSoundParams) return values[index];
  return CPresetSystemEffect::getParameter(index);
}

bool QRV::canParameterBeAutomated(VstInt32 /*index*/) { return true; }

void QRV::wrapLfoPhases() {
  lfoPhase = wrapPhase(lfoPhase);
  lfoPhaseL = wrapPhase(lfoPhaseL);
  lfoPhaseR = wrapPhase(lfoPhaseR);
}

// Radians per sample, computed in double precision.
void QRV::setLfoRate(float hz) {
  // Kept in Hz because resume calls this again with lfoRate when the sample rate changes, and the
  // increment must then follow the new rate.
  lfoRate = hz;
  withCurrentRate([this, hz] {
    lfoPhaseInc = static_cast<float>(static_cast<double>(hz) * kTwoPiD /
                                     static_cast<double>(sampleRateInUse.load()));
  });
}

void QRV::computeCutoff() {
  withCurrentRate([this] {
    const float v = modelValue(values[kFltCutoff]);
    // Exponential over eight octaves, shifted down by 14 Hz: 0 gives 50 Hz, 0.5 gives 1010 Hz, and
    // 1 gives 16370 Hz, which is held at 16000. Half the sample rate is a further limit, so resume
    // recomputes this after a rate change.
    float hz = 64.f * std::pow(2.f, 8.f * v) - 14.f;
    if (hz > 16000.f) hz = 16000.f;
    const float half = 0.5f * sampleRateInUse.load();
    if (hz > half) hz = half;
    cutoff = hz;
  });
}

// The values a delay-mode or range change rewrites go into the current preset as well, so the
// chunk restores what is heard; the host is not told from inside setParameter.
void QRV::keepInPreset(int index, float value) {
  values[index] = value;
  if (!isPresetLoading()) bank().setValue(static_cast<int>(bank().currentPreset()), index, value);
}

// Mode 1 leaves the time to tempoChanged. Any other mode re-expresses the current timeMs as a
// range and a position in it, so what is heard does not jump.
void QRV::setDelayMode(int channel, float v) {
  DelayParams& d = dly[channel];
  values[kDlyLMode + channel] = v;
  d.mode = float2long(modelValue(v), stepsOf(kDlyLMode));
  if (d.mode == 1) {
    tempoChanged(tempoBit(channel));
    return;
  }
  // Back to time mode: pick the range that holds the current time; the time itself stays.
  const float ms = d.timeMs;
  // The limits belong to the lower range: exactly 100 ms stays in range 0. A time of 375 ms gives
  // range 1 and a stored time of 0.375.
  const long range = ms > 1000.f ? 2 : (ms > 100.f ? 1 : 0);
  d.range = range;
  d.rangeMs = kRangeMs[range];
  keepInPreset(kDlyLRange + channel, long2float(range, stepsOf(kDlyLRange)));
  keepInPreset(kDlyLTime + channel, ms / kRangeMs[range]);
}

void QRV::setDelayRange(int channel, float v) {
  DelayParams& d = dly[channel];
  values[kDlyLRange + channel] = v;
  // Read before rangeMs is overwritten, since the stored time only has a meaning relative to the
  // old range.
  const float oldRangeMs = d.rangeMs;
  const long range = float2long(modelValue(v), stepsOf(kDlyLRange));
  d.range = range;
  d.rangeMs = kRangeMs[range];
  // Keeps the time in milliseconds where the new range can hold it. 0.5 of 1000 ms becomes 0.1 of
  // 5000 ms, still 500 ms; going to the 100 ms range gives 5, held at 1, so the time drops to 100
  // ms.
  float stored = oldRangeMs * modelValue(values[kDlyLTime + channel]) / kRangeMs[range];
  if (stored > 1.f) stored = 1.f;
  keepInPreset(kDlyLTime + channel, stored);
  d.timeMs = stored * kRangeMs[range];
  d.timeChanged = true;
  tempoChanged(tempoBit(channel));
}

void QRV::setDelayTime(int channel, float v) {
  DelayParams& d = dly[channel];
  if (d.mode != 0) return;  // note mode ignores the time altogether
  values[kDlyLTime + channel] = v;
  d.timeMs = modelValue(v) * d.rangeMs;
  // Marks the new time as pending. suspend and resume clear the flag because they place the read
  // positions themselves.
  d.timeChanged = true;
}

// Depends on the reverb type as well as the damping value, so a change of either must run it.
void QRV::computeDamping() {
  const float v = modelValue(values[kRvbDamp]);
  // The exponent runs from 0.01 to 1 as the damping goes from 0 to 1, so p falls from about 0.993
  // through 0.933 at the middle to 0.5.
  const float p =
      std::pow(0.5f, static_cast<float>(0.01 * static_cast<double>(std::pow(100.f, v))));
  const double rest = 1.0 - static_cast<double>(v);
  if (rvbType == Reverb::kSpring) {
    const float b = p * 0.7483315f;
    // The loop and diffusion gains split b 70 to 30, so together they add up to b.
    rvbLoopGain = static_cast<float>(0.7 * static_cast<double>(b));
    rvbDiffGain = static_cast<float>(0.3 * static_cast<double>(b));
    rvbDampCoeff = static_cast<float>(0.52 * rest + 0.2);
  } else {
    rvbLoopGain = p;
    rvbDiffGain = std::sqrt(std::sqrt(p));
    rvbDampCoeff = static_cast<float>(0.4 * rest + 0.4);
  }
}

void QRV::setupReverbType() { reverb.setup(rvbType, sampleRateInUse); }

// Each case stores the raw v but derives its working value from m. The delay mode, range and time
// helpers do their own storing, as they may rewrite or ignore values.
void QRV::setParameter(VstInt32 index, float v) {
  const float m = modelValue(v);
  switch (index) {
    case kMainIn:
      values[index] = v;
      // Square law with unity at the middle: 0.5 gives 1, and 1 gives 4.
      inGain = 4.f * m * m;
      break;
    case kMainOut:
      values[index] = v;
      outGain = 4.f * m * m;
      break;
    case kMainMix:
      values[index] = v;
      mixTarget = m;
      break;
    case kDlyLFb:
    case kDlyRFb:
      values[index] = v;
      // The subtraction yields the channel, which relies on the right channel's parameter index
      // directly following the left's. The other paired cases rely on the same order.
      fbTarget[index - kDlyLFb] = m;
      break;
    case kDlyLFbPan:
    case kDlyRFbPan:
      values[index] = v;
      fbPanTarget[index - kDlyLFbPan] = m;
      break;
    case kModSource:
      values[index] = v;
      modSourceTarget = m;
      break;
    case kDlyLFbInv:
    case kDlyRFbInv: {
      values[index] = v;
      const long step = float2long(m, stepsOf(index));
      dly[index - kDlyLFbInv].fbInv = step;
      dly[index - kDlyLFbInv].fbSign = signOf(step);
      break;
    }
    case kModLfoWave:
      values[index] = v;
      lfoWave = float2long(m, stepsOf(index));
      // A new wave starts from the same phases as after flushbuf, with left and right set apart by
      // the offset.
      lfoPhase = 0.f;
      lfoPhaseL = -lfoOffset.load();
      lfoPhaseR = lfoOffset.load();
      wrapLfoPhases();
      break;
    case kModLfoRate: {
      values[index] = v;
      // Gives 3 Hz at 0.5 and 15 Hz at 1. At 0 it would be 0 Hz and the LFO would stand still,
      // hence the floor, which also catches NaN.
      float rate = std::pow(16.f, m) - 1.f;
      if (!(rate >= 0.01f)) rate = 0.01f;
      setLfoRate(rate);
      break;
    }
    case kModLfoOffset: {
      values[index] = v;
      const float offset = (m - 0.5f) * kPi;
      lfoOffset = offset;
      // Rebuilt from the common running phase, so moving the offset does not restart the LFO. At
      // the middle the offset is 0 and both channels coincide; at either end they are half a turn
      // apart.
      lfoPhaseL = lfoPhase - offset;
      lfoPhaseR = lfoPhase + offset;
      wrapLfoPhases();
      break;
    }
    case kFltMod:
      values[index] = v;
      // Bipolar, with no modulation at the middle. A depth of 1 lets a modulator value of 1 raise
      // the cutoff three octaves, a factor of 8.
      fltModDepth = 2.f * (m - 0.5f);
      break;
    case kFltType:
      values[index] = v;
      fltType = static_cast<std::int32_t>(float2long(m, stepsOf(index)));
      break;
    case kFltCutoff:
      values[index] = v;
      computeCutoff();
      break;
    case kFltRes:
      values[index] = v;
      // The floor caps the filter's damping at about 1.05, as 2 * (1 - 0.05^0.25); a resonance of
      // 1 brings it to 0.
      resonance = m < 0.05f ? 0.05f : m;
      break;
    case kVcoManual:
      values[index] = v;
      vcoManual = 2.f * (m - 0.5f);
      break;
    case kVcoMod:
      values[index] = v;
      vcoModDepth = 2.f * (m - 0.5f);
      break;
    case kDlyLDlyInv:
    case kDlyRDlyInv: {
      values[index] = v;
      const long step = float2long(m, stepsOf(index));
      dly[index - kDlyLDlyInv].dlyInv = step;
      dly[index - kDlyLDlyInv].dlySign = signOf(step);
      break;
    }
    case kDrvGain:
      values[index] = v;
      driveGain = std::pow(2.f, 4.f * m);
      break;
    case kModEnvSpeed:
      values[index] = v;
      // 100 to 1000 ms. It never reaches 0, which matters because computeEnvCoefficients divides
      // by it.
      envSpeedMs = 900.f * m + 100.f;
      computeEnvCoefficients();
      break;
    case kFltMode:
      values[index] = v;
      fltMode = float2long(m, stepsOf(index));
      break;
    case kDlyLMode:
    case kDlyRMode:
      setDelayMode(index - kDlyLMode, v);
      break;
    case kDlyLNum:
    case kDlyRNum:
      values[index] = v;
      dly[index - kDlyLNum].num = float2long(m, stepsOf(index));
      tempoChanged(tempoBit(index - kDlyLNum));
      break;
    case kDlyLDen:
    case kDlyRDen:
      values[index] = v;
      dly[index - kDlyLDen].den = float2long(m, stepsOf(index));
      tempoChanged(tempoBit(index - kDlyLDen));
      break;
    case kDlyLRange:
    case kDlyRRange:
      setDelayRange(index - kDlyLRange, v);
      break;
    case kModLfoMode:
      values[index] = v;
      lfoMode = float2long(m, stepsOf(index));
      if (lfoMode == 1) tempoChanged(kTempoLfo);
      break;
    case kModLfoNum:
      values[index] = v;
      lfoNum = float2long(m, stepsOf(index));
      tempoChanged(kTempoLfo);
      break;
    case kModLfoDen:
      values[index] = v;
      lfoDen = float2long(m, stepsOf(index));
      tempoChanged(kTempoLfo);
      break;
    case kDlyLTime:
    case kDlyRTime:
      setDelayTime(index - kDlyLTime, v);
      break;
    case kRvbMode:
      values[index] = v;
      rvbMode = float2long(m, stepsOf(index));
      break;
    case kRvbType: {
      // The reverb's positions are what the audio thread indexes with: rewrite them only
      // between blocks. A wait that runs out leaves the type as it was.
      XPlatLockGuard lock(effectLock, seam::kEffectLockWaitMs);
      // The constructor and resume arrive here already holding effectLock, so the type takes
      // effect there only if the mutex lets its owner lock it again.
      if (lock) {
        values[index] = v;
        // Must be set first, as both calls below read it.
        rvbType = float2long(m, stepsOf(index));
        setupReverbType();
        computeDamping();
      }
      break;
    }
    case kRvbDamp:
      values[index] = v;
      computeDamping();
      break;
    case kRvbAmt:
      values[index] = v;
      rvbAmount = m;
      break;
    case kMainBypass:
      values[index] = v;
      bypass = float2long(m, stepsOf(index));
      break;
    case kFltOn:
      values[index] = v;
      fltOn = float2long(m, stepsOf(index));
      break;
    case kDrvOn:
      values[index] = v;
      drvOn = float2long(m, stepsOf(index));
      break;
    case kModOn:
      values[index] = v;
      modOn = float2long(m, stepsOf(index));
      break;
    case kVcoOn:
      values[index] = v;
      vcoOn = float2long(m, stepsOf(index));
      break;
    case kRvbOn:
      values[index] = v;
      rvbOn = float2long(m, stepsOf(index));
      break;
    case kModSens:
      values[index] = v;
      modSens = std::pow(2.f, 4.f * m);
      break;
    default:
      break;  // 48 to 95 belong to the preset system; anything else changes nothing
  }

  // The hooks are null when there is no editor or when it does not implement QRVEditorHooks.
  if (editorHooks) editorHooks->setParameter(index, v);
  if (!isPresetLoading()) storeSoundParameter(index, v);
}

void QRV::smoothingTargets(float (&t)[kSmoothedCount]) const {
  // Slots that get no target below are left at a defined 0.
  for (float& v : t) v = 0.f;
  t[kSmInGain] = inGain;
  t[kSmOutGain] = outGain;
  t[kSmMix] = mixTarget;
  t[kSmFbL] = fbTarget[kLeft];
  t[kSmFbR] = fbTarget[kRight];
  t[kSmFbPanL] = fbPanTarget[kLeft];
  t[kSmFbPanR] = fbPanTarget[kRight];
  t[kSmModSource] = modSourceTarget;
  t[kSmFltModDepth] = fltModDepth;
  t[kSmCutoff] = cutoff;
  t[kSmResonance] = resonance;
  t[kSmVcoModDepth] = vcoModDepth;
  t[kSmDriveGain] = driveGain;
}

// Jumps to the targets without gliding; suspend uses it under the lock so that processing restarts
// at the current settings.
void QRV::snapSmoothedToTargets() { smoothingTargets(smoothed); }
