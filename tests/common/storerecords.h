// The 64-bit store's records, for the tests of that store: they set up and compare whole
// presets byte for byte, which the bank view does value by value.
#pragma once

#include "presets/presetsystemeffect.h"

struct PresetStoreProbe {
  static qrv::presetstruct* records(CPresetSystemEffect& effect) { return effect.presets; }
};

namespace qrv::test {
inline presetstruct* records(CPresetSystemEffect& effect) {
  return PresetStoreProbe::records(effect);
}
}  // namespace qrv::test
