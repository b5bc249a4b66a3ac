// What the 32-bit preset store asks of its editor (the preset bar's base): learn or forget
// ended, and a host rename to show. Every call is skipped while the effect has no editor.
#pragma once

#include "presets/midilearnhooks.h"

class PresetBarHooks : public CMidiLearnHooks {
 public:
  // The host renamed the current preset; name is terminated and at most 24 characters.
  virtual void presetNameChg(long preset, const char* name) = 0;
};
