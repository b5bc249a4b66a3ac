// Whether the host is the AU wrapper host, which sets the tempo itself and draws the knobs on
// its own: then resume leaves the tempo as it is.
#pragma once

#include <cstring>

#include "platform/vst/audioeffect.h"

namespace qrv::seam {

// The host's product string equal to "VSTAUAdapter", exactly; a host without one is not it.
inline bool isAUWrapperHost(AudioEffectX& effect) {
  char product[kVstMaxProductStrLen] = {};
  return effect.getHostProductString(product) && std::strcmp(product, "VSTAUAdapter") == 0;
}

}  // namespace qrv::seam
