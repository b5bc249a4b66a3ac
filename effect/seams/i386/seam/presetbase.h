// The preset store the effect derives from: CProgram objects that hold their values to 0..1,
// the controller map's defaults in the preferences, no chunk.
#pragma once

#include "presets/i386/presetsystemeffect.h"
