// The editor's preset-system base: the preset panel (19 controls, tags 71 to 89, along the
// bottom of the window), the six image operations, the file commands, the stored defaults and
// A/B memories, and the remembered folder and file names.
//
// A derived editor creates the frame in its open and calls open here last; it calls
// valueChanged here first, close first, and each idle hook of its own ends with the one here.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "platform/gui/gen4/aeffguieditor.h"
#include "platform/gui/gen4/ccontrollistener.h"
#include "platform/prefs/preferences.h"
#include "presets/defaultsstore.h"
#include "presets/editor/ccnames.h"
#include "presets/fileimages.h"
#include "presets/preseteditorhooks.h"

class CControl;
class COptionMenu;
class CParamDisplay;
class CPresetSystemEffect;
class CPSKickButton;
class CPSOnOffButton;
class CPSRockerSwitch;
class CSaveLoadButton;
class CTextEdit;

namespace qrv {
// Tags of the preset panel's controls.
enum PresetPanelTag : long {
  kTagPresetName = 71,
  kTagRocker = 72,
  kTagLoadBank = 73,
  kTagSaveBank = 74,
  kTagLoadPreset = 75,
  kTagSavePreset = 76,
  kTagReadout = 77,
  kTagLearn = 78,
  kTagLoadMidi = 79,
  kTagSaveMidi = 80,
  kTagDefaultMidi = 81,
  kTagForget = 82,
  kTagPresetMenu = 83,
  kTagDefaultBank = 84,
  kTagDefaultPreset = 85,
  kTagStoreA = 86,
  kTagStoreB = 87,
  kTagRecallA = 88,
  kTagRecallB = 89,
};
constexpr long kFirstPanelTag = kTagPresetName;
constexpr long kLastPanelTag = kTagRecallB;
constexpr int kNumPanelControls = 19;
}  // namespace qrv

class CPresetSystemEditor : public AEffGUIEditor,
                            public CControlListener,
                            public CPresetSystemEditorHooks,
                            public qrv::PresetPanelHooks {
 public:
  explicit CPresetSystemEditor(AudioEffect* effect);
  ~CPresetSystemEditor() override;  // storePathsAndFilenames

  CPresetSystemEditor(const CPresetSystemEditor&) = delete;
  CPresetSystemEditor& operator=(const CPresetSystemEditor&) = delete;

  // Builds the panel into the frame the derived editor created (does not call
  // AEffGUIEditor::open); false, building nothing, without a frame or an effect.
  bool open(void* ptr) override;
  // Forgets the 19 control pointers; the derived editor closes the frame, which owns them.
  void close() override;

  // Tags 71 to 89; nothing for others.
  void valueChanged(CControl* control) override;
  // The panel's controls report without edit brackets: their tags 71 to 89 are no parameters
  // (the host's parameters of those numbers are controller assignments). Other indexes pass.
  void beginEdit(long index) override;
  void endEdit(long index) override;

  // CPresetSystemEditorHooks. endLearn and endCancel may run on the thread that delivers MIDI,
  // nameChangedExternal on the host's thread: all three only leave pending state for idle.
  void endLearn() override;
  void endCancel() override;
  void nameChangedExternal(const char* name) override;
  void loadDefaults() override;

  // The six image operations (presets/fileimages.h).
  virtual void BufferToBank(const qrv::bankfilestruct* image, bool reverse);
  virtual void BankToBuffer(qrv::bankfilestruct* image);
  virtual void BufferToPreset(const qrv::presetfilestruct* image, bool reverse);
  virtual void PresetToBuffer(qrv::presetfilestruct* image);
  virtual void BufferToMidi(const qrv::midifilestruct* image, bool reverse);
  virtual void MidiToBuffer(qrv::midifilestruct* image);

  // File commands through the toolkit's file dialog; nothing while the window is closed.
  virtual void savePreset();
  virtual void saveBank();
  virtual void saveMidi();
  virtual void loadPreset(bool reverse);
  virtual void loadBank(bool reverse);
  virtual void loadMidi(bool reverse);

  // Stored defaults, A/B memories and remembered names (presets/defaultsstore.h).
  virtual void loadDefaultBank();
  virtual void loadDefaultPreset();
  virtual void loadDefaultMidi();
  virtual void saveDefaultBank();
  virtual void saveDefaultPreset();
  virtual void saveDefaultMidi();
  virtual void storeA();
  virtual void storeB();
  virtual void recallA();
  virtual void recallB();
  virtual void resetDefaultBank();
  virtual void resetDefaultPreset();
  virtual void resetDefaultMidi();
  virtual void recallPathsAndFilenames();
  virtual void storePathsAndFilenames();

  // The remembered folder (ending with '/') and file names of the file dialogs.
  const char* currDir() const { return remembered.currDir; }
  const char* currBank() const { return remembered.currBank; }
  const char* currPreset() const { return remembered.currPreset; }
  const char* currMidi() const { return remembered.currMidi; }

  // The panel control with this tag (71 to 89), null while the window is closed.
  CControl* panelControl(long tag) const;

  // qrv::PresetPanelHooks: what the image readers show; nothing for a control that does not
  // exist. User-interface thread (or the constructing thread, before any open).
  void showPresetName(const char* name) override;
  void setCurrentEntryTitle(const char* name) override;
  void setEntryTitle(int entry, const char* name) override;
  void selectEntry(int entry) override;

 protected:
  // What other threads left pending goes to the panel before the events; the controller readout
  // follows the pointer before the frame draws.
  void idleBeforeEvents() override;
  void idleBeforeDraw() override;
  // The editor base's opening and closing of the frame, for a derived editor that creates the
  // frame itself (open) and takes it down after the preset panel (close).
  void openEditorBase(void* ptr) { AEffGUIEditor::open(ptr); }
  void closeEditorBase() { AEffGUIEditor::close(); }

  CPresetSystemEffect* presetEffect() const;
  qrv::prefs::Preferences& preferences() { return prefs; }
  qrv::RememberedTexts& rememberedTexts() { return remembered; }

  // The panel's controls, null while the window is closed.
  CTextEdit* psName = nullptr;
  COptionMenu* psMenu = nullptr;
  CPSRockerSwitch* psRocker = nullptr;
  CSaveLoadButton* psLoadBank = nullptr;
  CSaveLoadButton* psSaveBank = nullptr;
  CPSKickButton* psDefaultBank = nullptr;
  CSaveLoadButton* psLoadPreset = nullptr;
  CSaveLoadButton* psSavePreset = nullptr;
  CPSKickButton* psDefaultPreset = nullptr;
  CPSKickButton* psRecallA = nullptr;
  CPSKickButton* psStoreA = nullptr;
  CPSKickButton* psRecallB = nullptr;
  CPSKickButton* psStoreB = nullptr;
  CParamDisplay* psReadout = nullptr;
  CPSOnOffButton* psLearn = nullptr;
  CSaveLoadButton* psLoadMidi = nullptr;
  CSaveLoadButton* psSaveMidi = nullptr;
  CPSKickButton* psDefaultMidi = nullptr;
  CPSOnOffButton* psForget = nullptr;

 private:
  void applyPending();
  void updateReadout();
  void setTitle(long entry, const char* name);
  void dropPendingName(long entry);

  CPresetSystemEffect* psEffect;  // null when the effect has no preset system
  qrv::RememberedTexts remembered;
  qrv::prefs::Preferences prefs;
  std::optional<qrv::DefaultsStore> defaults;  // with psEffect only

  // Left by other threads, applied by idle (and open) on the user-interface thread, so that
  // nothing but that thread ever touches a control that close releases.
  std::atomic<bool> learnOffPending{false};
  std::atomic<bool> forgetOffPending{false};
  std::mutex pendingNameMutex;
  bool namePending = false;
  long pendingNameEntry = 0;
  char pendingName[25] = {};
};
