// What the preset system's effect half asks of its editor half. The editor implements it; every
// call is skipped while the effect has no editor.
#pragma once

#include "presets/midilearnhooks.h"

class CPresetSystemEditorHooks : public CMidiLearnHooks {
 public:
  // Stored default bank, preset and MIDI settings, then the remembered folder and file names.
  virtual void loadDefaults() = 0;
  // The host renamed the program; name is terminated and at most 24 characters.
  virtual void nameChangedExternal(const char* name) = 0;
};
