// What the readers of preset and bank files show on the preset panel (the 64-bit panel, the
// 32-bit bar). The editor implements it; each call does nothing for a control that does not
// exist (window closed). Names are terminated, at most 24 characters.
#pragma once

namespace qrv {

class PresetPanelHooks {
 public:
  virtual ~PresetPanelHooks() = default;
  virtual void showPresetName(const char* name) = 0;        // the name field
  virtual void setCurrentEntryTitle(const char* name) = 0;  // the preset menu's current entry
  virtual void setEntryTitle(int entry, const char* name) = 0;
  virtual void selectEntry(int entry) = 0;
};

}  // namespace qrv
