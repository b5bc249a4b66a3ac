// How long processing, suspend, resume and the reverb-type change wait for the effect lock.
#pragma once

namespace qrv::seam {

// Without limit (0): a waiting caller always gets the lock, so no block is ever skipped.
inline constexpr long kEffectLockWaitMs = 0;

}  // namespace qrv::seam
