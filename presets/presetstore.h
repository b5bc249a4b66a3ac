// What the effect asks of the preset store it derives from, in one place. Both stores provide
// it: the 64-bit store (presetstruct records, the host chunk, presets/presetsystemeffect.h)
// and the 32-bit store (CProgram objects that hold values to 0..1, no chunk). QRV checks its
// base against PresetStoreBase and calls nothing of the store's beyond it and the controller
// map's operations.
//
// - Applying a preset: setPresetNo(n), virtual. The store sets isPresetLoading(), hands each
//   of the 48 values of preset n to the effect's setParameter (the 32-bit store through
//   setParameterAutomatedCapture, so the host sees an edit gesture per value), asks the host
//   to refresh its display and clears the flag. The effect's own setPresetNo wraps this.
// - The learn hooks: the effect's setParameter ends, for a sound parameter and unless
//   isPresetLoading(), with storeSoundParameter(index, value), which stores the value into the
//   current preset (as given, or clamped by the 32-bit store) and serves learn and forget.
// - Construction steps 14 and 15: the effect's constructor, once its own state exists, calls
//   startUpPresets(): the 64-bit store loads the stored defaults through the editor
//   (loadDefaults) and applies preset 0 through the virtual setPresetNo; the 32-bit store
//   does neither (preset 0 is current without being applied).
// - The relink wrapper: the effect drops the editor's left/right link before a preset load or
//   a chunk load and, where kRelinksAfterPresetLoad holds, links again when the loaded left
//   and right settings agree. The chunk wrapper exists only where kHasChunk holds.
// - The bank itself: bank(), the view through which the file images, the stored defaults
//   and the chunk read and write names and values (presets/bankview.h).
#pragma once

#include <concepts>

#include "platform/vst/aeffect.h"
#include "presets/bankview.h"

namespace qrv {

template <typename Store>
concept PresetStoreBase = requires(Store& store, long n, VstInt32 index, float value) {
  { store.bank() } -> std::same_as<BankView&>;
  { store.getPresetNo() } -> std::convertible_to<long>;
  store.setPresetNo(n);
  { store.isPresetLoading() } -> std::same_as<bool>;
  store.storeSoundParameter(index, value);
  store.startUpPresets();
  { Store::kRelinksAfterPresetLoad } -> std::convertible_to<bool>;
  { Store::kHasChunk } -> std::convertible_to<bool>;
};

}  // namespace qrv
