// What the editor reads from the effect without the lock: the readout encoding, the peak
// levels, and whether left and right agree; and the wrappers that keep the editor's link state
// equal to the settings a preset or chunk load brings.
#include <cmath>

#include "effect/qrv.h"

using namespace qrv;

void QRV::getHeadroom(float* left, float* right) {
  float* out[2] = {left, right};
  for (int c = 0; c < 2; ++c) {
    const float lo = -meterMin[c].load();
    const float hi = meterMax[c];
    *out[c] = lo > hi ? lo : hi;
    meterMax[c] = 0.f;
    meterMin[c] = 0.f;
  }
}

bool QRV::isLinked() {
  struct Pair {
    int left, right;
    bool mirrored;
  };
  static constexpr Pair kPairs[] = {
      {kDlyLFb, kDlyRFb, false},       {kDlyLFbPan, kDlyRFbPan, true},
      {kDlyLFbInv, kDlyRFbInv, false}, {kDlyLDlyInv, kDlyRDlyInv, false},
      {kDlyLMode, kDlyRMode, false},   {kDlyLNum, kDlyRNum, false},
      {kDlyLDen, kDlyRDen, false},     {kDlyLRange, kDlyRRange, false},
      {kDlyLTime, kDlyRTime, false},
  };
  for (const Pair& p : kPairs) {
    const float l = getParameter(p.left);
    const float r = p.mirrored ? 1.f - getParameter(p.right) : getParameter(p.right);
    if (!(std::fabs(l - r) <= 0.001f)) return false;
  }
  return true;
}

void QRV::setPresetNo(long n) {
  if (editorHooks) editorHooks->unLink();
  CPresetSystemEffect::setPresetNo(n);
  tempoChanged(kTempoAll);
  if (kRelinksAfterPresetLoad && editorHooks && isLinked()) editorHooks->doLink();
}

VstInt32 QRV::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  // A store without a chunk leaves the request to the plug-in interface, editor untouched.
  if (!kHasChunk) return CPresetSystemEffect::setChunk(data, byteSize, isPreset);
  if (editorHooks) editorHooks->unLink();
  const VstInt32 result = CPresetSystemEffect::setChunk(data, byteSize, isPreset);
  if (kRelinksAfterPresetLoad && editorHooks && isLinked()) editorHooks->doLink();
  return result;
}
