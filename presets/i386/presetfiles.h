// The file commands of the 32-bit build's preset bar: preset, bank and MIDI-settings files,
// the type and creator codes written with them, the names typed in the last save dialogs, and
// the default bank kept as a path in the preferences. The bar's editor base owns one
// PresetFiles and forwards its commands to it; it needs no toolkit (the dialogs are separate
// programs, or the scripted back end in tests).
//
// Preset and bank files are the 64-bit build's images byte for byte, in this machine's byte
// order only (no reversed load). The MIDI-settings file keeps their header but carries 48
// signed 32-bit controller numbers (0 to 127, 999 for none) instead of assignment values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/prefs/preferences.h"
#include "presets/bankview.h"
#include "presets/presetpanelhooks.h"

namespace qrv::files32 {

// Linux files have no type and creator codes: they are kept as user extended attributes.
inline constexpr char kTypeAttribute[] = "user.qrv27.type";
inline constexpr char kCreatorAttribute[] = "user.qrv27.creator";
inline constexpr char kCreator[] = "QRfx";
// The preference that names the default bank file (the 64-bit build keeps its bank image
// under the same key).
inline constexpr char kDefaultBankKey[] = "DefaultBank";
constexpr std::size_t kMaxDefaultBankPath = 255;
constexpr std::size_t kMaxTypedName = 126;
constexpr std::int32_t kNoControllerNumber = 999;

struct FileKind {
  const char* type;         // "QRVp"
  const char* extension;    // "qrv", without the dot
  const char* description;  // "QRV Preset"
  unsigned char format;     // the header's format byte
  std::size_t size;         // bytes of the file
};
extern const FileKind kPresetFile;
extern const FileKind kBankFile;
extern const FileKind kMidiFile;

// What the commands ask of the effect beyond the bank.
class ControllerMap {
 public:
  virtual ~ControllerMap() = default;
  virtual long getMidiCC(int param) = 0;  // 999 for none
  virtual void attachMidi(int param, int cc) = 0;
  virtual void detachMidiParam(int param) = 0;
  virtual long getPresetNo() = 0;
  virtual void setPresetNo(long n) = 0;  // applies the preset
};

// The controller map of any effect that has these five operations (the 32-bit store).
template <typename Effect>
class EffectControllerMap final : public ControllerMap {
 public:
  explicit EffectControllerMap(Effect& effect) : effect(effect) {}
  long getMidiCC(int param) override { return effect.getMidiCC(param); }
  void attachMidi(int param, int cc) override { effect.attachMidi(param, cc); }
  void detachMidiParam(int param) override { effect.detachMidiParam(param); }
  long getPresetNo() override { return effect.getPresetNo(); }
  void setPresetNo(long n) override { effect.setPresetNo(n); }

 private:
  Effect& effect;
};

using Bytes = std::vector<unsigned char>;

// The images a save writes.
Bytes presetImage(const BankView& bank, int preset, std::uint32_t uniqueId);
Bytes bankImage(const BankView& bank, std::uint32_t uniqueId);
Bytes midiImage(ControllerMap& map, std::uint32_t uniqueId);

// How far a reader got with what a file held.
enum class Read {
  refused,   // the header is not this build's (another ID, byte order or format byte)
  stopped,   // the file ended early: what was read so far is stored
  complete,  // everything was read and stored
};

// The readers take whatever the file held (a short file stops them part of the way). A bank
// or preset record stores its name, and then its 48 values, each part only when all of it is
// there; the panel's menu entries follow the names.
Read readBank(BankView& bank, std::span<const unsigned char> file, std::uint32_t uniqueId,
              PresetPanelHooks* panel);
Read readPreset(BankView& bank, int preset, std::span<const unsigned char> file,
                std::uint32_t uniqueId, PresetPanelHooks* panel);
// The 48 numbers are applied only when all are there: 0 to 127 assigns that controller,
// anything else leaves the parameter without one. A file of the 64-bit build's form (48
// assignment values as floats, each (c + 0.5) / 129) is refused, not read as numbers.
Read readMidi(ControllerMap& map, std::span<const unsigned char> file, std::uint32_t uniqueId);
// Whether 48 payload words are the 64-bit build's assignment values.
bool isFloatAssignmentPayload(std::span<const unsigned char> payload);

// Whether a file chosen in a load dialog is of the kind: by its type code when it carries one
// (and then also the creator, when it carries one), else by its extension.
bool isOfKind(const std::string& path, const FileKind& kind);

// The typed name to remember: ASCII of at most 126 characters; anything else is none.
bool isRememberableName(const std::string& name);

class PresetFiles {
 public:
  PresetFiles(BankView& bank, ControllerMap& map, prefs::Preferences& preferences,
              std::uint32_t uniqueId)
      : bank(bank), map(map), preferences(preferences), uniqueId(uniqueId) {}

  // What the readers show; null while the bar is closed.
  void setPanel(PresetPanelHooks* hooks) { panel = hooks; }

  void loadBank();
  void saveBank();
  void loadPreset();
  void savePreset();
  void loadMidi();
  void saveMidi();
  // Chooses the default bank file and loads it (after a cancel too: the one named already).
  void defaultBank();
  // Forgets the default bank; the presets stay as they are.
  void resetDefaultBank();
  // Loads the bank the preference names into the presets, selecting none.
  void loadDefaultBank();

  const std::string& lastBankName() const { return lastBank; }
  const std::string& lastPresetName() const { return lastPreset; }
  const std::string& lastMidiName() const { return lastMidi; }

 private:
  enum class Choice { none, invalid, file };
  Choice chooseToLoad(const FileKind& kind, const char* title, const char* action,
                      std::string& path);
  bool chooseToSave(const FileKind& kind, const char* title, std::string& remembered,
                    std::string& path);

  BankView& bank;
  ControllerMap& map;
  prefs::Preferences& preferences;
  std::uint32_t uniqueId;
  PresetPanelHooks* panel = nullptr;
  std::string lastBank, lastPreset, lastMidi;
};

}  // namespace qrv::files32
