// The processing loop: block set-up, then the stages of each sample in their fixed order.
// Runs on the audio thread under the effect lock; allocates nothing and calls nothing that
// blocks (the host's time query is a plain callback).
#include <cmath>

#include "effect/delay.h"
#include "effect/dsp/limiter.h"
#include "effect/filtermod.h"
#include "effect/qrv.h"

using namespace qrv;

void QRV::smoothParameters() {
  const float c = smoothCoeff;
  const float g = smoothGain;
  const float bias = denormalBias;
  auto smooth = [c, g, bias](float& s, float target) { s = s * c + target * g + bias; };
  smooth(inGainSmoothed, inGain);
  smooth(outGainSmoothed, outGain);
  smooth(mixSmoothed, mixTarget);
  smooth(fbSmoothed[kLeft], fbTarget[kLeft]);
  smooth(fbSmoothed[kRight], fbTarget[kRight]);
  smooth(fbPanSmoothed[kLeft], fbPanTarget[kLeft]);
  smooth(fbPanSmoothed[kRight], fbPanTarget[kRight]);
  smooth(modSourceSmoothed, modSourceTarget);
  smooth(fltModDepthSmoothed, fltModDepth);
  smooth(cutoffSmoothed, cutoff);
  smooth(resonanceSmoothed, resonance);
  smooth(vcoModDepthSmoothed, vcoModDepth);
  smooth(driveGainSmoothed, driveGain);
}

// Each history holds what passed meterLength samples ago, so the peaks trail the signal by the
// host's output latency and the meters move with what is heard.
void QRV::updateMeters(float xL, float xR) {
  ch[kLeft].meterHistory[meterPos] = xL;
  ch[kRight].meterHistory[meterPos] = xR;
  if (++meterPos >= meterLength) meterPos = 0;
  for (int c = 0; c < 2; ++c) {
    const float old = ch[c].meterHistory[meterPos];
    if (old > meterMax[c])
      meterMax[c] = old;
    else if (old < meterMin[c])
      meterMin[c] = old;
  }
}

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
  if (cutoffSmoothed > 0.5f * sampleRateInUse) cutoffSmoothed = 0.5f * sampleRateInUse;
  long countdown = positionKnown ? barCountdown(ppq) : 0;

  float lastDL = 0.f, lastDR = 0.f;
  for (VstInt32 i = 0; i < sampleFrames; ++i) {
    denormalBias = -denormalBias;
    reverbDenormalBias = -reverbDenormalBias;
    smoothParameters();

    const float sourceL = inL[i];
    const float sourceR = inR[i];
    float xL = inGainSmoothed * boundedInput(sourceL);
    float xR = inGainSmoothed * boundedInput(sourceR);
    updateMeters(xL, xR);

    if (fltOn) {
      filterCoefficients();
      if (fltMode == 0) filterInput(xL, xR);
    }
    const float dryL = xL;
    const float dryR = xR;

    if (vcoOn) {
      xL = ch[kLeft].alias.step(aliasCoeffs, xL);
      xR = ch[kRight].alias.step(aliasCoeffs, xR);
    }
    float dL, dR;
    mixFeedback(xL, xR, dL, dR);
    const float absDL = std::fabs(dL);
    const float absDR = std::fabs(dR);
    driveLimiter(dL, dR);
    envelopeFollowers(absDL, absDR);
    modulation(positionKnown, countdown);

    float yL, yR;
    delayLines(dL, dR, yL, yR);
    fade(kLeft, yL);
    fade(kRight, yR);
    const float wetL = tapAndWet(kLeft, yL);
    const float wetR = tapAndWet(kRight, yR);
    lastDL = dL;
    lastDR = dR;

    const float mix = mixSmoothed;
    float wL = wetL * mix;
    float wR = wetR * mix;
    const bool reverbOnOutput = rvbMode == 1;
    if (reverbOnOutput) {
      wL += (1.f - mix) * dryL;
      wR += (1.f - mix) * dryR;
    }
    if (reverb.mask() != 0 && rvbOn) {
      const ReverbSettings settings{rvbLoopGain, rvbDiffGain, rvbDampCoeff, rvbAmount};
      reverb.process(wL, wR, settings, reverbDenormalBias);
    }
    if (!reverbOnOutput) {
      wL += (1.f - mix) * dryL;
      wR += (1.f - mix) * dryR;
    }

    float oL, oR;
    if (bypass) {
      oL = sourceL;
      oR = sourceR;
    } else {
      oL = outGainSmoothed * wL;
      oR = outGainSmoothed * wR;
    }
    outL[i] = oL;
    if (outR)
      outR[i] = oR;
    else
      outL[i] = (oL + oR) * 0.5f;
  }

  // With the clock off the anti-alias filters idle settled on the line input, so switching
  // the clock on starts without a transient.
  if (!vcoOn && sampleFrames > 0) {
    const float last[2] = {lastDL, lastDR};
    for (int c = 0; c < 2; ++c) ch[c].alias.settle(last[c]);
  }
}
