// The 32-bit editor's base: the preset bar along the bottom of the panel (name field, menu,
// rocker, learn and cancel, the controller map default, the typed file buttons and the
// controller readout). The 3.x toolkit reports no mouse entering or leaving a control, so the
// bar's idle writes the hover values into its buttons from the pointer's position.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "editor/gen3/barcontrols.h"
#include "presets/i386/presetfiles.h"
#include "presets/i386/presetsystemeffect.h"
#include "presets/presetpanelhooks.h"
#include "resources/art/bar_layout.h"

class CPresetSystemEditor : public AEffGUIEditor,
                            public CPresetSystemListener,
                            public PresetBarHooks,
                            public qrv::PresetPanelHooks {
 public:
  // Loads the default bank (loadDefaultBank).
  explicit CPresetSystemEditor(AudioEffect* effect);
  ~CPresetSystemEditor() override;

  // Builds the bar into the frame the derived editor created; false without frame or effect.
  bool open(void* parent) override;
  void close() override;
  // Readout and hover emulation, and what other threads left for the bar.
  void idle() override;

  // The bar's controls (tags 70 to 83).
  void valueChanged(CDrawContext* context, CControl* control) override;
  // The host renamed the current preset (any thread): shown at the next idle.
  void presetNameChg(long preset, const char* name) override;
  // Learn or forget ended (any thread, MIDI delivery too): the switch goes off at the next idle.
  void endLearn() override;
  void endCancel() override;

  // What the file readers show on the bar (user-interface thread).
  void showPresetName(const char* name) override;
  void setCurrentEntryTitle(const char* name) override;
  void setEntryTitle(int entry, const char* name) override;
  void selectEntry(int entry) override;

  // The typed file buttons' operations (the file layer of the 32-bit build, with its dialogs);
  // the window is not used.
  void loadBank(void* window) override;
  void saveBank(void* window) override;
  void loadPreset(void* window) override;
  void savePreset(void* window) override;
  void loadMidi(void* window) override;
  void saveMidi(void* window) override;
  void defaultBank(void* window) override;
  void resetDefaultBank() override;
  virtual void loadDefaultBank();

  bool isReadoutOff() const { return readoutOff; }
  qrv::files32::PresetFiles& presetFiles() { return *files; }
  // The bar's control of that tag while the editor is open, else nullptr.
  CControl* barControl(long tag) const;

 protected:
  // The 32-bit panel art, registered once per process.
  static void registerArt();
  // The toolkit's idle alone, and the bar's part of the idle alone.
  void toolkitIdle() { AEffGUIEditor::idle(); }
  void barIdle();
  CPresetSystemEffect* store() const { return static_cast<CPresetSystemEffect*>(effect); }
  // The name of preset n, terminated.
  std::string presetName(long n) const;
  void showPreset(long n);

  CTextEdit* psName = nullptr;
  COptionMenu* psMenu = nullptr;
  CPSRockerSwitch* psRocker = nullptr;
  CParamDisplay* psReadout = nullptr;
  CPSOnOffButton* psLearn = nullptr;
  CPSOnOffButton* psCancel = nullptr;
  CControl* buttons[qrv::art::bar::kBarControlCount] = {};  // by the order of creation
  bool readoutOff = false;

 private:
  void readout();
  void hover();
  // One of the file commands, when the effect has its store.
  void run(void (qrv::files32::PresetFiles::*command)());
  // The learn switch (learn) or the cancel switch went on or off.
  void switchMode(bool learn, bool on);

  qrv::prefs::Preferences preferences;
  std::unique_ptr<qrv::files32::EffectControllerMap<CPresetSystemEffect>> controllerMap;
  std::unique_ptr<qrv::files32::PresetFiles> files;
  std::atomic<bool> learnEnded{false};
  std::atomic<bool> cancelEnded{false};
  std::atomic<bool> renamed{false};
};
