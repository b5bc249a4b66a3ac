// Whether the host is the AU wrapper host, which sets the tempo itself and draws the knobs on
// its own: then resume leaves the tempo as it is.
#pragma once

class AudioEffectX;

namespace qrv::seam {

// This build treats every host alike and never asks for the host's product.
inline bool isAUWrapperHost(AudioEffectX& /*effect*/) { return false; }

}  // namespace qrv::seam
