/*
 * Keeps 61 presets, one of them current, behind 96 parameters: 0 to 47 read and write the current
 * preset, and 48 to 95 go through the controller map. The constructor fills the presets first and
 * then the map, where the stored defaults must come after initMidi because a missing key leaves
 * the controller already there. Applying a preset sends its values through the virtual
 * setParameter and reports each to the host when there is one. ProgramBank gives bank users a
 * range-checked view of the same objects.
 */
#include "presets/i386/presetsystemeffect.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/prefs/preferences.h"
#include "presets/defaultsstore.h"
#include "presets/factorypresets.h"
#include "util/stepped.h"

using namespace qrv;

namespace {

// A text cut to 24 characters in a zeroed 25-byte buffer.
struct CutName {
  explicit CutName(const char* text) {
    // A null text gives an empty name.
    if (!text) return;
    std::size_t n = 0;
    while (n < kPresetNameLen && text[n] != 0) ++n;
    std::memcpy(bytes, text, n);
  }
  char bytes[kPresetNameLen + 1] = {};
};

bool isPreset(long n) { return n >= 0 && n < kNumPresets; }

std::string paramKey(int param) {
  char key[16];
  // Padded to three digits: parameter 7 gives "param007".
  std::snprintf(key, sizeof key, "param%03d", param);
  return key;
}

}  // namespace

namespace qrv {

void ProgramBank::getName(int preset, PresetNameBytes& bytes) const {
  std::memset(bytes, 0, sizeof bytes);
  if (!isPreset(preset)) return;
  // CProgram writes 25 bytes, one more than the caller's field holds, so the name passes through
  // this buffer.
  char text[kPresetNameLen + 1];
  programs[preset].getName(text);
  std::memcpy(bytes, text, sizeof bytes);  // NUL-padded: setName clears the whole field
}

void ProgramBank::setName(int preset, const PresetNameBytes& bytes) {
  if (!isPreset(preset)) return;
  // A 24-character name fills its field with no NUL; the extra zero byte ends it for setName.
  char text[kPresetNameLen + 1] = {};
  std::memcpy(text, bytes, sizeof bytes);
  programs[preset].setName(text);
}

float ProgramBank::getValue(int preset, int param) const {
  // Checked here so that an index outside the range reads as 0 and not as the -1 of getParam.
  if (!isPreset(preset) || param < 0 || param >= kNumSoundParams) return 0.f;
  return programs[preset].getParam(param);
}

void ProgramBank::setValue(int preset, int param, float value) {
  // Only the preset is checked, since setParam itself ignores a parameter out of range.
  if (isPreset(preset)) programs[preset].setParam(param, value);
}

}  // namespace qrv

// The class declares programs before bankView, so the array exists when the view copies its
// pointer; that order must stay.
CPresetSystemEffect::CPresetSystemEffect(audioMasterCallback audioMaster)
    : CSharedStore(audioMaster, 1, kNumParams),
      programs(new CProgram[kNumPresets]),
      bankView(programs, curPreset) {
  curProgram = 0;
  curPreset = 0;
  initPresets();
  initMidi();
  loadMidiDefaults();
  learnMode = false;
  learnParam = kNoController;
  cancelMode = false;
  // Preset 0's values go back into preset 0 through this class alone: nothing reaches the
  // effect or the host.
  presetLoading = true;
  for (int i = 0; i < kNumSoundParams; ++i)
    CPresetSystemEffect::setParameter(i, programs[0].getParam(i));
  presetLoading = false;
}

CPresetSystemEffect::~CPresetSystemEffect() { delete[] programs; }

void CPresetSystemEffect::setEditor(AEffEditor* newEditor) {
  CSharedStore::setEditor(newEditor);
  // The cast gives null both for no editor and for one without these hooks, so one null test
  // covers the two cases.
  barHooks = dynamic_cast<PresetBarHooks*>(newEditor);
}

void CPresetSystemEffect::initPresets() {
  for (int p = 0; p < kNumPresets; ++p) {
    // Only the name of preset 0 is replaced; its values still come from factory row 0.
    const CutName name(p == 0 ? "*Init" : factoryPresetName(p));
    programs[p].setName(name.bytes);
    const FactoryRow& row = factoryPresetRow(p);
    for (int i = 0; i < kNumSoundParams; ++i)
      programs[p].setParam(i, row[static_cast<std::size_t>(i)]);
  }
}

void CPresetSystemEffect::setParameter(VstInt32 index, float value) {
  if (index >= 0 && index < kNumSoundParams) {
    current().setParam(index, value);
    serveLearnAndForget(index);
  } else if (index >= kNumSoundParams && index < kNumParams) {
    // Parameter 50 sets the controller of sound parameter 2.
    assignThroughParameter(index - kNumSoundParams, value);
  }
}

float CPresetSystemEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kNumSoundParams) return current().getParam(index);
  if (index >= kNumSoundParams && index < kNumParams) {
    const long c = midiCC[index - kNumSoundParams];
    return c == kNoController ? 1.f : long2float(c, kNumControllers + 1);
  }
  return 0.f;
}

bool CPresetSystemEffect::copyProgram(VstInt32 /*destination*/) { return false; }

void CPresetSystemEffect::getProgramName(char* name) { current().getName(name); }

void CPresetSystemEffect::setProgramName(char* name) {
  const CutName cut(name);
  current().setName(cut.bytes);
  // The bar gets the same cut text that was stored, not the host's longer one.
  if (barHooks) barHooks->presetNameChg(curPreset, cut.bytes);
}

bool CPresetSystemEffect::getProgramNameIndexed(VstInt32 /*category*/, VstInt32 index, char* text) {
  if (!isPreset(index)) return false;
  programs[index].getName(text);
  return true;
}

void CPresetSystemEffect::setPresetNo(long n) {
  if (!isPreset(n)) return;  // no caller passes one; it must not index outside the store
  presetLoading = true;
  curProgram = 0;
  // Must change before the loop, because setParameter writes into the current preset: each value
  // then goes back to its own place. Changed afterwards, the loop would overwrite the preset being
  // left.
  curPreset = n;
  for (int i = 0; i < kNumSoundParams; ++i)
    setParameterAutomatedCapture(i, programs[n].getParam(i));
  updateDisplay();
  presetLoading = false;
}

void CPresetSystemEffect::setPresetName(const char* name) {
  curProgram = 0;
  // A null name keeps the old one, but the display is still updated.
  if (name) current().setName(CutName(name).bytes);
  updateDisplay();
}

void CPresetSystemEffect::setParameterAutomatedCapture(int index, float value) {
  setParameter(index, value);
  // Without a host the value is stored all the same; only the report is skipped.
  if (!audioMaster) return;
  beginEdit(index);
  callHost(audioMasterAutomate, index, 0, nullptr, getParameter(index));
  callHost(audioMasterAutomate, index, 0, nullptr, value);
  endEdit(index);
}

void CPresetSystemEffect::loadMidiDefaults() {
  prefs::Preferences preferences(kPreferencesIdentifier);
  bool complete = true;
  for (int i = 0; i < kNumSoundParams; ++i) {
    const std::string key = paramKey(i);
    const std::optional<std::int64_t> number = preferences.copyInteger(key);
    // Tells a missing key from one of another type: a text under "param005" leaves parameter 5
    // without a controller, while an absent key keeps the one it has.
    if (!number && !preferences.copyString(key) && !preferences.copyData(key)) {
      complete = false;  // missing: the factory controller stays
      continue;
    }
    // A key of another type reads as 128, like any number outside 0..127: no controller.
    const std::int64_t c = number.value_or(kNumControllers);
    if (c >= 0 && c < kNumControllers)
      attachMidi(i, static_cast<int>(c));
    else
      detachMidiParam(i);
  }
  // One missing key is enough to write all 48.
  if (!complete) saveMidiDefaults();
}

void CPresetSystemEffect::saveMidiDefaults() {
  prefs::Preferences preferences(kPreferencesIdentifier);
  for (int i = 0; i < kNumSoundParams; ++i) preferences.setInteger(paramKey(i), midiCC[i]);
  preferences.synchronize();
}
