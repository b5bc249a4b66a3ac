// The factory bank's tables, for the store's initialisation and for tests.
#pragma once

#include <array>

#include "presets/presetstruct.h"

namespace qrv {

using FactoryRow = std::array<float, kNumSoundParams>;  // each value exactly a float
using FactoryBank = std::array<FactoryRow, kNumPresets>;

const char* factoryPresetName(int preset);  // preset 0 to 60
const FactoryRow& factoryPresetRow(int preset);

}  // namespace qrv
