// The stored defaults, the A/B memories and the remembered folder and file names, kept in the
// user's preferences. The editor's preset-system base owns the remembered texts and a
// preferences store and delegates its defaults operations to this class one to one.
#pragma once

#include "platform/prefs/preferences.h"
#include "xplat/xplat_file.h"

class CPresetSystemEffect;

namespace qrv {

class PresetPanelHooks;

// The application identifier of the preferences, shared by both builds.
inline constexpr char kPreferencesIdentifier[] = "org.example.qrv27";

// The folder and file names the file dialogs start from; empty in a new editor.
struct RememberedTexts {
  char currDir[kXPlatDirRoom] = {};
  char currBank[kXPlatNameRoom] = {};
  char currPreset[kXPlatNameRoom] = {};
  char currMidi[kXPlatNameRoom] = {};
};

class DefaultsStore {
 public:
  // panel: what the preset readers show on the panel; may be null.
  DefaultsStore(CPresetSystemEffect& effect, prefs::Preferences& preferences,
                RememberedTexts& texts, PresetPanelHooks* panel = nullptr)
      : effect(effect), preferences(preferences), texts(texts), panel(panel) {}

  // The start-up sequence: default bank, preset and MIDI settings, then the remembered texts.
  void loadDefaults();

  // Each reader gets a zero-filled image when the key holds no data of exactly the image's
  // size (a missing key, another type such as the 32-bit build's path under "DefaultBank", a
  // truncated value) and drops it; the bank reader has then still selected preset 0.
  void loadDefaultBank();
  void loadDefaultPreset();
  void loadDefaultMidi();
  void saveDefaultBank();
  void saveDefaultPreset();
  void saveDefaultMidi();
  void storeA();
  void storeB();
  void recallA();
  void recallB();
  void resetDefaultBank();
  void resetDefaultPreset();
  void resetDefaultMidi();

  // A stored text that does not fit its holder, or has a character outside Mac OS Roman,
  // leaves the holder as it was.
  void recallPathsAndFilenames();
  void storePathsAndFilenames();

 private:
  void storePreset(const char* key);
  void recallPreset(const char* key);
  void reset(const char* key);

  CPresetSystemEffect& effect;
  prefs::Preferences& preferences;
  RememberedTexts& texts;
  PresetPanelHooks* panel;
};

}  // namespace qrv
