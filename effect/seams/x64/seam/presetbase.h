// The preset store the effect derives from: the 216-byte preset records with the host chunk.
#pragma once

#include "presets/presetsystemeffect.h"
