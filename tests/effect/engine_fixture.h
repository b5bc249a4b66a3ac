// Engine tests drive a QRV directly, with the project's test host answering its requests; the
// host gives no time information unless a test sets a tempo.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "effect/qrv.h"
#include "host/testhost.h"

// Reads the effect's working values and signal state.
struct QRVProbe {
  // The reference shows live state: a value read through it can change with the next run, and it
  // dangles once make() or TearDown() destroys the effect.
  static const qrv::ChannelState& channel(const QRV& e, int c) { return e.ch[c]; }
  static float value(const QRV& e, int index) { return e.values[index]; }
  static float inGain(const QRV& e) { return e.inGain; }
  static float outGain(const QRV& e) { return e.outGain; }
  static float cutoff(const QRV& e) { return e.cutoff; }
  static float resonance(const QRV& e) { return e.resonance; }
  static float lfoRate(const QRV& e) { return e.lfoRate; }
  static float lfoPhaseInc(const QRV& e) { return e.lfoPhaseInc; }
  static float envCoeff(const QRV& e) { return e.envCoeff; }
  static float envGain(const QRV& e) { return e.envGain; }
  static float lfoOffset(const QRV& e) { return e.lfoOffset; }
  static float driveGain(const QRV& e) { return e.driveGain; }
  static float modSens(const QRV& e) { return e.modSens; }
  static float envSpeedMs(const QRV& e) { return e.envSpeedMs; }
  static long fltType(const QRV& e) { return e.fltType; }
  static long lfoWave(const QRV& e) { return e.lfoWave; }
  static float vcoManual(const QRV& e) { return e.vcoManual; }
  static float fbSign(const QRV& e, int c) { return e.dly[c].fbSign; }
  static float dlySign(const QRV& e, int c) { return e.dly[c].dlySign; }
  static float rangeMs(const QRV& e, int c) { return e.dly[c].rangeMs; }
  static long den(const QRV& e, int c) { return e.dly[c].den; }
  static float fadeFactor(const QRV& e) { return e.fadeFactor; }
  static float cutoffCeiling(const QRV& e) { return e.cutoffCeiling; }
  static const qrv::AliasCoeffs& alias(const QRV& e) { return e.aliasCoeffs; }
  // A negative argument picks the left phase, a positive one the right and 0 the common phase, so
  // these are not the indexes that channel() takes.
  static float lfoPhase(const QRV& e, int which) {
    return which < 0 ? e.lfoPhaseL : which > 0 ? e.lfoPhaseR : e.lfoPhase;
  }
  static float rvbLoopGain(const QRV& e) { return e.rvbLoopGain; }
  static float rvbDiffGain(const QRV& e) { return e.rvbDiffGain; }
  static float rvbDampCoeff(const QRV& e) { return e.rvbDampCoeff; }
};

// The fixture holds one host and at most one effect attached to it. The effect exists only after
// make(), so settle() and run() need that call first; a second make() in the same test replaces
// the effect together with its settings.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { host.setNoTimeInfo(); }
  void TearDown() override {
    if (effect) host.detach(effect->getAeffect());
    effect.reset();
  }

  QRV& make(float sampleRate = 44100.f) {
    // The host is given the old effect's AEffect, which is reached through the effect itself, so
    // detaching has to come before reset().
    if (effect) host.detach(effect->getAeffect());
    effect.reset();
    effect = qrv::host::createAttached<QRV>(host);
    // Host and effect are told the same rate, and resume() comes last because the effect takes up
    // a new rate there.
    host.setSampleRate(sampleRate);
    effect->setSampleRate(sampleRate);
    effect->setBlockSize(4096);
    effect->resume();
    return *effect;
  }

  // Applies settings, then suspends and resumes so that no time-change fade is pending.
  void settle(std::initializer_list<std::pair<int, float>> settings) {
    // Settings act in the order listed, which matters where one rewrites another: a change of
    // delay range also rewrites the stored delay time.
    for (auto [index, value] : settings) effect->setParameter(index, value);
    effect->suspend();
    effect->resume();
  }

  // Runs a stereo signal through in blocks of the given length; returns both outputs.
  std::pair<std::vector<float>, std::vector<float>> run(const std::vector<float>& left,
                                                        const std::vector<float>& right,
                                                        int block = 512) {
    // processReplacing() takes pointers to non-const samples, so the inputs are copied. The right
    // signal must be at least as long as the left, whose length sets the loop, and block must be
    // above 0 or pos would not advance.
    std::vector<float> inL = left, inR = right, outL(left.size()), outR(left.size());
    for (std::size_t pos = 0; pos < left.size(); pos += static_cast<std::size_t>(block)) {
      // The last block is cut to what remains: 1000 samples at 512 run as 512 and 488.
      const auto n = static_cast<VstInt32>(std::min<std::size_t>(block, left.size() - pos));
      float* in[2] = {inL.data() + pos, inR.data() + pos};
      float* out[2] = {outL.data() + pos, outR.data() + pos};
      effect->processReplacing(in, out, n);
    }
    return {outL, outR};
  }

  static std::vector<float> impulse(std::size_t length, float height = 1.f) {
    // The length must be at least 1, as the first sample is written unconditionally.
    std::vector<float> v(length, 0.f);
    v[0] = height;
    return v;
  }

  // Host time information with tempo and musical position.
  void setTempo(double bpm, double ppq = 0) {
    host.setTransport(bpm, ppq, kVstTempoValid | kVstPpqPosValid | kVstTransportPlaying);
  }
  int updateDisplays() const {
    int n = 0;
    for (const auto& e : host.events()) n += e.kind == qrv::host::HostEvent::Kind::UpdateDisplay;
    return n;
  }

  // Declared before the effect so that it is destroyed after it.
  qrv::host::TestHost host;
  std::unique_ptr<QRV> effect;
};
