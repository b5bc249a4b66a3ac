// What the editor reads from the effect without the lock: the readout encoding, the peak
// levels, and whether left and right agree; and the wrappers that keep the editor's link state
// equal to the settings a preset or chunk load brings.
#include <cmath>

#include "effect/paramtable.h"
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

// Each left/right pair once, from its lower index: feedback, pan (mirrored), the two
// inversions, mode, numerator, denominator, range, time.
bool QRV::isLinked() {
  for (int left = 0; left < kNumSoundParams; ++left) {
    const int right = paramInfo(left).partner;
    if (right < left) continue;
    const float l = getParameter(left);
    const float r = partnerValue(left, getParameter(right));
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
