// How long processing, suspend, resume and the reverb-type change wait for the effect lock.
#pragma once

namespace qrv::seam {

// A block that cannot have the lock within a second is written as silence instead of stalling
// the audio thread behind a stuck holder.
inline constexpr long kEffectLockWaitMs = 1000;

}  // namespace qrv::seam
