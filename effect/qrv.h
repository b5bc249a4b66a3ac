// The effect: two delay lines with feedback, pan and inversion, tempo-synced times, a variable
// delay clock, a state-variable filter, drive, modulation and reverb.
//
// Threads: the audio thread runs processReplacing under the effect lock; parameter writes,
// tempo changes and display reads come from other threads without it. Every value that crosses
// threads that way is a qrv::Relaxed; the signal state below is touched only under the lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "effect/block.h"
#include "effect/dsp.h"
#include "effect/dsp/biquad.h"
#include "effect/dsp/clockedline.h"
#include "effect/dsp/recent.h"
#include "effect/dsp/svf.h"
#include "effect/params.h"
#include "effect/qrveditorhooks.h"
#include "effect/reverb.h"
#include "presets/presetstore.h"
#include "seam/presetbase.h"
#include "seam/randomwave.h"
#include "util/relaxed.h"
#include "xplat/xplat_mutex.h"

namespace qrv {

constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr VstInt32 kUniqueID = vstFourCC('T', 'Q', '5', 'N');
constexpr int kSineTableSize = 1000;
constexpr int kEnvRingCapacity = 16;

// Working values of one delay channel, written by setParameter and the tempo sync.
struct DelayParams {
  Relaxed<long> fbInv{0};
  Relaxed<float> fbSign{1.f};
  Relaxed<long> dlyInv{0};
  Relaxed<float> dlySign{1.f};
  Relaxed<long> mode{0};  // 0 time, 1 note
  Relaxed<long> num{0};   // index into the delay numerators
  Relaxed<long> den{0};   // index into the note denominators
  Relaxed<long> range{0};
  Relaxed<float> rangeMs{100.f};
  Relaxed<float> timeMs{0.f};
  Relaxed<bool> timeChanged{false};  // starts the time-change fade
};

// Signal state of one channel, audio thread only.
struct ChannelState {
  float* line = nullptr;  // delayLength floats
  long writePos = 0;
  long readPos = 0;
  float fadeGain = 1.f;
  float fbSignal = 0.f;  // feedback tap of the previous sample
  // Variable delay clock and its anti-alias low-pass.
  VariableClock vco;
  AliasFilter alias;
  // Drive limiter.
  float* envRing = nullptr;  // kEnvRingCapacity floats, envLength live
  float envSum = 0.f;
  // State-variable filter.
  SvfState svf;
  // Modulation.
  float envFollow = 0.f;
  float envMod = 0.f;
  float lfo = 0.f;
  float clockMod = 1.f;
  // Level meter.
  float* meterHistory = nullptr;  // meterLength floats
};

}  // namespace qrv

static_assert(qrv::PresetStoreBase<CPresetSystemEffect>);

class QRV : public CPresetSystemEffect {
 public:
  explicit QRV(audioMasterCallback audioMaster);
  ~QRV() override;

  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void getParameterLabel(VstInt32 index, char* label) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterName(VstInt32 index, char* text) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  bool getParameterProperties(VstInt32 index, VstParameterProperties* p) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  void setPresetNo(long n) override;
  bool canParameterBeAutomated(VstInt32 index) override;
  void setEditor(AEffEditor* newEditor) override;
  virtual void setTempo(float v);
  virtual float getTempo();
  // Fixed at construction: the host is the AU wrapper host (see seam/hostcheck.h).
  bool isAUWrapper() const { return auWrapper; }

  // Tempo sync.
  void tempoChanged(int which);
  bool exceeded(int which);

  // Editor-facing queries (no lock).
  void getDisplayValue(long* lcdValue, long* pointCode, long tag, bool* isSigned, long* displayMode,
                       long* noteNum, long* noteDen);
  void getHeadroom(float* left, float* right);
  bool isLinked();

  void calcAliasFlt(float corner);
  void flushbuf();
  void processReplacingStandard(float** inputs, float** outputs, VstInt32 sampleFrames);
  // The sample loop, compiled for each combination of stage switches (effect/process.cpp).
  template <unsigned kStages>
  void runBlock(qrv::Block& block, const float* inL, const float* inR, float* outL, float* outR,
                VstInt32 frames);

  // Read-only views for tests and the display queries.
  float getSampleRateInUse() const { return sampleRateInUse; }
  long getDelayLength() const { return delayLength; }
  long getMeterLength() const { return meterLength; }
  long getEnvLength() const { return envLength; }
  std::int32_t getReverbMask() const { return reverb.mask(); }
  float getBpm() const { return bpm; }
  float getDelayTimeMs(int channel) const { return dly[channel].timeMs; }
  const qrv::DelayParams& delayParams(int channel) const { return dly[channel]; }

 protected:
  QRVEditorHooks* qrvEditor() const { return editorHooks; }

 private:
  friend struct QRVProbe;  // tests read the working values and the signal state

  // Construction and sample-rate set-up.
  void readHostTempo();
  void setRateCoefficients(float fs);
  void allocateDelayLines();
  void allocateMeters();
  void placeReadPosition(int channel);
  void chooseEnvLength();
  void computeEnvCoefficients();
  void computeDamping();
  void setupReverbType();
  void smoothingTargets(float (&t)[qrv::kSmoothedCount]) const;
  void snapSmoothedToTargets();

  // Parameter model.
  void setDelayMode(int channel, float v);
  void setDelayRange(int channel, float v);
  void setDelayTime(int channel, float v);
  void wrapLfoPhases();
  void setLfoRate(float hz);  // and the phase increment that goes with it
  void computeCutoff();
  template <typename Compute>
  void withCurrentRate(Compute compute);
  void keepInPreset(int index, float value);

  // The block's working copy (effect/block.h) and the per-sample stages on it, in loop order.
  void loadBlock(qrv::Block& b, bool positionKnown, long countdown);
  void storeBlock(const qrv::Block& b, const qrv::Block& loaded);
  static void scanMeters(qrv::Block& b, long frames);
  long readPositionFor(int channel, long writePos) const;
  static void smoothParameters(qrv::Block& b);
  static void updateMeters(qrv::Block& b, float xL, float xR);
  void filterCoefficients(qrv::Block& b, bool atRest);
  static void filterInput(qrv::Block& b, float& xL, float& xR);
  static void mixFeedback(qrv::Block& b, float aL, float aR, float& dL, float& dR);
  static void driveLimiter(qrv::Block& b, float& dL, float& dR);
  static void envelopeFollowers(qrv::Block& b, bool modulationOn, float absDL, float absDR);
  void modulation(qrv::Block& b, bool modulationOn, bool filterOn, bool clockOn);
  static void modulationPowers(qrv::Block& b, qrv::Lanes lfo, bool cutoff, bool clocks);
  void delayLines(qrv::Block& b, bool clockOn, bool atRest, float dL, float dR, float& yL,
                  float& yR);
  void fade(qrv::Block& b, int channel, float& y);
  static void tapAndWet(qrv::Block& b, bool filterOn, float yL, float yR, float& wetL, float& wetR);
  void drawRandom(qrv::Block& b);
  long barCountdown(float ppq) const;

  QRVEditorHooks* editorHooks = nullptr;
  XPlatMutex effectLock = nullptr;
  bool auWrapper = false;

  // Sample rate and sizes.
  // Both are read by parameter writes on other threads; rateEpoch counts the resumes that
  // changed them, so such a write can tell that it computed with an old value.
  qrv::Relaxed<float> sampleRateInUse{
      44100.f};  // the base's sampleRate is the rate the host last set
  long sampleRateInt = 44100;
  long delayLength = 220501;
  qrv::Relaxed<long> envLength{4};
  std::atomic<unsigned> rateEpoch{0};
  long envRingPos = 0;
  long meterLength = 1024;
  long meterPos = 0;

  // Constant tables.
  float* sineTable = nullptr;
  float lfoNumerators[5] = {1, 2, 3, 4, 8};
  float delayNumerators[5] = {1, 3, 5, 7, 9};
  float noteDenominators[13] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96};

  // Sample-rate-derived coefficients.
  float fadeFactor = 0.f;
  float cutoffCeiling = 0.f;
  float smoothCoeff = 0.f;
  float smoothGain = 0.f;
  qrv::AliasCoeffs aliasCoeffs;

  // Normalised values of the sound parameters, as last accepted.
  qrv::Relaxed<float> values[qrv::kNumSoundParams];

  // Working values, derived from `values` by setParameter (effect/parameters.cpp).
  qrv::Relaxed<float> inGain{1.f}, outGain{1.f};
  qrv::Relaxed<float> mixTarget{0.f}, fbTarget[2], fbPanTarget[2], modSourceTarget{0.f};
  qrv::DelayParams dly[2];
  qrv::Relaxed<long> lfoWave{0};
  qrv::Relaxed<float> lfoRate{0.01f}, lfoPhaseInc{0.f}, lfoOffset{0.f};
  qrv::Relaxed<float> lfoPhase{0.f}, lfoPhaseL{0.f}, lfoPhaseR{0.f};
  qrv::Relaxed<float> fltModDepth{0.f};
  qrv::Relaxed<std::int32_t> fltType{0};
  qrv::Relaxed<float> cutoff{16000.f}, resonance{0.05f};
  qrv::Relaxed<float> vcoManual{0.f}, vcoModDepth{0.f};
  qrv::Relaxed<float> driveGain{1.f};
  qrv::Relaxed<float> envSpeedMs{100.f}, envCoeff{0.f}, envGain{0.f};
  qrv::Relaxed<long> fltMode{0};
  qrv::Relaxed<long> lfoMode{0}, lfoNum{0}, lfoDen{0};
  qrv::Relaxed<long> rvbMode{0}, rvbType{0};
  qrv::Relaxed<float> rvbLoopGain{0.f}, rvbDiffGain{0.f}, rvbDampCoeff{0.f}, rvbAmount{0.f};
  qrv::Relaxed<long> bypass{0}, fltOn{0}, drvOn{0}, modOn{0}, vcoOn{0}, rvbOn{0};
  qrv::Relaxed<float> modSens{1.f};

  // Tempo.
  qrv::Relaxed<float> bpm{120.f};
  qrv::Relaxed<float> tempoNorm{90.f / 370.f};

  // Smoothed copies (indexed by qrv::SmoothedIndex), audio thread (and suspend, under the lock).
  float smoothed[qrv::kSmoothedCount] = {};

  float denormalBias = 1e-10f;
  float reverbDenormalBias = 1e-8f;

  // Signal state.
  qrv::ChannelState ch[2];
  qrv::SvfCoeffs svf;
  // The filter coefficients and the clock rate of the latest inputs (the sample-rate constants
  // are part of the filter's, so setRateCoefficients clears it). The modulation's powers of two
  // change with every sample while it runs and cost little, so they are not kept.
  qrv::Recent<qrv::SvfCoeffs> recentSvf;
  qrv::Recent<float> recentDamping, recentClockRate;
  float cutoffMod = 1.f;
  float randomAccum = 0.f;
  qrv::seam::RandomWave randomWave;
  qrv::Relaxed<float> meterMax[2], meterMin[2];
  qrv::Reverb reverb;
};

// A parameter write on another thread may read the sample rate or the envelope length while a
// resume replaces them. It computes again until no resume ended in between; resume computes
// once more after its changes, so the value stored last is always one from the current rate.
template <typename Compute>
void QRV::withCurrentRate(Compute compute) {
  for (;;) {
    const unsigned epoch = rateEpoch.load();
    compute();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (rateEpoch.load(std::memory_order_relaxed) == epoch) return;
  }
}
