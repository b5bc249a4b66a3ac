// The effect as an object: construction, suspend and resume (with sample-rate and latency
// changes), the locked processing frame, clearing of all signal state, destruction.
#include <cmath>
#include <cstring>

#include "effect/dsp/fpmode.h"
#include "effect/editorfactory.h"
#include "effect/qrv.h"
#include "seam/effectlockwait.h"
#include "seam/hostcheck.h"

using namespace qrv;

namespace {

constexpr float kAliasCorner = 14000.f;
constexpr float kMinRate = 4096.f;
constexpr float kMaxRate = 200000.f;
constexpr float kFallbackRate = 44100.f;
constexpr long kDefaultMeterLength = 1024;
constexpr long kMaxMeterLength = 44100;

std::int32_t reverbMaskFor(float fs) {
  if (fs < 50000.f) return 32767;
  if (fs < 100000.f) return 65535;
  return 131071;
}

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0)
    return nullptr;
  return new QRV(audioMaster);
}

QRV::QRV(audioMasterCallback audioMaster) : CPresetSystemEffect(audioMaster) {
  effectLock = XPlatCreateMutex();
  XPlatLockMutex(effectLock, 0);
  auWrapper = seam::isAUWrapperHost(*this);

  sineTable = new float[kSineTableSize];
  for (int i = 0; i < kSineTableSize; ++i)
    sineTable[i] = static_cast<float>(std::sin(static_cast<float>(i) / kSineTableScale));

  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(kUniqueID);
  canProcessReplacing(true);

  sampleRateInt = 44100;
  sampleRateInUse = 44100.f;
  delayLength = 5 * sampleRateInt + 1;
  meterLength = kDefaultMeterLength;
  ch[kLeft].fadeGain = ch[kRight].fadeGain = 1.f;
  setRateCoefficients(sampleRateInUse);
  bpm = 120.f;
  tempoNorm = (120.f - 30.f) / 370.f;

  allocateDelayLines();
  for (auto& c : ch) c.envRing = new float[kEnvRingCapacity]();
  envLength = 4;
  envRingPos = 0;
  computeEnvCoefficients();
  allocateMeters();
  reverb.allocate(reverbMaskFor(sampleRateInUse));
  setParameter(kRvbType, 0.f);

  curProgram = 0;
  setEditor(createQRVEditor(this));
  startUpPresets();
  placeReadPosition(kLeft);
  placeReadPosition(kRight);
  suspend();
  XPlatUnlockMutex(effectLock);
}

QRV::~QRV() {
  XPlatLockMutex(effectLock, 0);
  delete[] sineTable;
  sineTable = nullptr;
  for (auto& c : ch) {
    delete[] c.line;
    delete[] c.envRing;
    delete[] c.meterHistory;
    c.line = c.envRing = c.meterHistory = nullptr;
  }
  reverb.allocate(0);
  XPlatUnlockMutex(effectLock);
  XPlatDeleteMutex(effectLock);
  effectLock = nullptr;
}

void QRV::setEditor(AEffEditor* newEditor) {
  CPresetSystemEffect::setEditor(newEditor);
  editorHooks = dynamic_cast<QRVEditorHooks*>(newEditor);
}

void QRV::setRateCoefficients(float fs) {
  fadeFactor = std::pow(0.001f, 1000.f / (fs * 100.f));
  cutoffCeiling = fs / 2.75f;
  smoothCoeff = std::exp(-30.f * kTwoPi / fs);
  smoothGain = 1.f - smoothCoeff;
  calcAliasFlt(kAliasCorner);
  recentSvf.clear();
}

void QRV::calcAliasFlt(float corner) { aliasCoeffs = butterworthLowPass(corner, sampleRateInUse); }

void QRV::allocateDelayLines() {
  for (auto& c : ch) {
    delete[] c.line;
    c.line = nullptr;
    c.line = new float[static_cast<std::size_t>(delayLength)]();
    c.writePos = 0;
  }
}

void QRV::allocateMeters() {
  for (auto& c : ch) {
    delete[] c.meterHistory;
    c.meterHistory = nullptr;
    c.meterHistory = new float[static_cast<std::size_t>(meterLength)]();
  }
  meterPos = 0;
}

void QRV::placeReadPosition(int channel) {
  ch[channel].readPos = readPositionFor(channel, ch[channel].writePos);
}

long QRV::readPositionFor(int channel, long writePos) const {
  // Times are capped at 5000 ms, which the line covers; a stray stored value (NaN, negative,
  // huge) must still index inside the line, so the offset is clamped, not the value.
  float samples = dly[channel].timeMs.load() * sampleRateInUse / 1000.f;
  if (!(samples >= 0.f)) samples = 0.f;
  const auto maxOffset = static_cast<float>(delayLength - 1);
  if (samples > maxOffset) samples = maxOffset;
  long pos = writePos - static_cast<long>(samples);
  if (pos < 0) pos += delayLength;
  return pos;
}

void QRV::chooseEnvLength() {
  if (sampleRateInt <= 25000)
    envLength = 2;
  else if (sampleRateInt <= 50000)
    envLength = 4;
  else if (sampleRateInt <= 100000)
    envLength = 8;
  else
    envLength = 16;
}

void QRV::computeEnvCoefficients() {
  withCurrentRate([this] {
    const float exponent = (-1000.f * kTwoPi) / (envSpeedMs.load() * sampleRateInUse.load());
    const float coeff = std::exp(exponent);
    envCoeff = coeff;
    envGain = (1.f - coeff) / static_cast<float>(envLength.load());
  });
}

void QRV::resume() {
  XPlatLockGuard lock(effectLock, seam::kEffectLockWaitMs);
  if (!lock) return;  // the host toggles again; never touch state without the lock
  CPresetSystemEffect::resume();
  // The AU wrapper host sets the tempo itself; asking it here would undo that.
  if (!auWrapper) readHostTempo();

  float fs = getSampleRate();
  if (!(fs >= kMinRate && fs <= kMaxRate)) fs = kFallbackRate;
  if (fs != sampleRateInUse) {
    sampleRateInUse = fs;
    sampleRateInt = static_cast<long>(fs);
    setRateCoefficients(fs);
    delayLength = 5 * sampleRateInt + 1;
    reverb.allocate(reverbMaskFor(fs));
    setParameter(kRvbType, getParameter(kRvbType));
    allocateDelayLines();
    placeReadPosition(kLeft);
    placeReadPosition(kRight);
    dly[kLeft].timeChanged = false;
    dly[kRight].timeChanged = false;
    chooseEnvLength();
    envRingPos = 0;
    // Parameter writes that read the old rate or length compute again; these run after them.
    rateEpoch.fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    computeEnvCoefficients();
    setLfoRate(lfoRate);
    computeCutoff();
  }

  const VstInt32 latency = getOutputLatency();
  const long length = (latency >= 1 && latency <= kMaxMeterLength) ? latency : kDefaultMeterLength;
  if (length != meterLength) {
    meterLength = length;
    allocateMeters();
  }
  flushbuf();
}

void QRV::readHostTempo() {
  VstTimeInfo* info = getTimeInfo(kVstTempoValid);
  if (!info) return;
  float tempo = static_cast<float>(info->tempo);
  if (!(tempo >= 30.f)) tempo = 30.f;  // also NaN
  if (tempo > 400.f) tempo = 400.f;
  bpm = tempo;
  tempoNorm = (tempo - 30.f) / 370.f;
  tempoChanged(kTempoAll);
}

void QRV::suspend() {
  XPlatLockGuard lock(effectLock, seam::kEffectLockWaitMs);
  if (!lock) return;
  snapSmoothedToTargets();
  for (int c = 0; c < 2; ++c) {
    ch[c].fadeGain = 1.f;
    dly[c].timeChanged = false;
  }
  placeReadPosition(kRight);
  placeReadPosition(kLeft);
  flushbuf();
}

void QRV::flushbuf() {
  svf = SvfCoeffs{};
  randomAccum = 0.f;
  // The first filter step after a flush runs before the first modulation step and so with the
  // cutoff at 0: the low- and band-pass states stay at rest for that sample and the high-pass
  // passes it. The clock factors are written before they are read, and stay neutral.
  cutoffMod = 0.f;
  for (auto& c : ch) {
    c.svf = SvfState{};
    c.alias = AliasFilter{};
    c.fbSignal = 0.f;
    c.vco = VariableClock{};
    std::memset(c.meterHistory, 0, sizeof(float) * static_cast<std::size_t>(meterLength));
    std::memset(c.line, 0, sizeof(float) * static_cast<std::size_t>(delayLength));
    std::memset(c.envRing, 0, sizeof(float) * kEnvRingCapacity);
    c.envSum = 0.f;
    c.envFollow = c.envMod = c.lfo = 0.f;
    c.clockMod = 1.f;
  }
  for (int c = 0; c < 2; ++c) meterMax[c] = meterMin[c] = 0.f;
  reverb.clear();
  lfoPhase = 0.f;
  lfoPhaseL = -lfoOffset.load();
  lfoPhaseR = lfoOffset.load();
}

void QRV::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  const ProcessingFpMode fpMode;
  XPlatLockGuard lock(effectLock, seam::kEffectLockWaitMs);
  if (!lock) {
    // Never leave the host's buffers undefined.
    if (sampleFrames > 0) {
      const auto bytes = sizeof(float) * static_cast<std::size_t>(sampleFrames);
      std::memset(outputs[0], 0, bytes);
      if (getAeffect()->numOutputs > 1 && outputs[1]) std::memset(outputs[1], 0, bytes);
    }
    return;
  }
  processReplacingStandard(inputs, outputs, sampleFrames);
}
