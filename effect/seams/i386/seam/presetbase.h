// The preset store the effect derives from.
#pragma once

#include "presets/presetsystemeffect.h"
