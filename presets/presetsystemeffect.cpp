/*
 * Holds the presets as records in memory, with curPreset choosing the one that setParameter edits.
 * A sound parameter goes into that record and then serves learn and forget; an assignment
 * parameter changes the controller map. Map changes made in the base class return through
 * controllerChanged, which rewrites the saved assignment value. Applying a preset replays its
 * record through the virtual setParameter, so a derived effect receives the values too.
 * startUpPresets comes after construction, and needs the editor set for the stored defaults to
 * load.
 */
#include "presets/presetsystemeffect.h"

#include <cstring>

#include "presets/factorypresets.h"

using namespace qrv;

CPresetSystemEffect::CPresetSystemEffect(audioMasterCallback audioMaster)
    : CSharedStore(audioMaster, 1, kNumParams),
      presets(new presetstruct[kNumPresets]()),
      chunks(std::make_unique<ChunkBuffers>()),
      bankView(presets, curPreset) {
  programsAreChunks(true);
  curProgram = 0;
  curPreset = 0;
  initPresets();
  initMidi();
  learnMode = false;
  learnParam = kNoController;
  cancelMode = false;
  presetLoading = false;
}

CPresetSystemEffect::~CPresetSystemEffect() { delete[] presets; }

void CPresetSystemEffect::initPresets() {
  if (!presets) return;
  for (int p = 0; p < kNumPresets; ++p) {
    storePresetName(presets[p], factoryPresetName(p));
    const FactoryRow& row = factoryPresetRow(p);
    for (int i = 0; i < kNumSoundParams; ++i)
      presets[p].value[i] = row[static_cast<std::size_t>(i)];
  }
}

// The defaults come first because they may replace preset 0, which is then applied with its final
// values; without an editor the factory bank stays.
void CPresetSystemEffect::startUpPresets() {
  loadDefaults();
  setPresetNo(0);
}

void CPresetSystemEffect::setEditor(AEffEditor* newEditor) {
  CSharedStore::setEditor(newEditor);
  editorHooks = dynamic_cast<CPresetSystemEditorHooks*>(newEditor);
}

void CPresetSystemEffect::setParameter(VstInt32 index, float value) {
  if (index >= 0 && index < kNumSoundParams) {
    storeValue(presets[curPreset].value[index], value);
    serveLearnAndForget(index);
  } else if (index >= kNumSoundParams && index < kNumParams) {
    assignController(index - kNumSoundParams, value);
  }
}

float CPresetSystemEffect::getParameter(VstInt32 index) {
  if (index >= kNumSoundParams && index < kNumParams) return midiCCValue[index - kNumSoundParams];
  return 0;
}

void CPresetSystemEffect::setPresetNo(long n) {
  // No caller passes a number outside the store; one that does selects nothing.
  if (n < 0 || n >= kNumPresets) return;
  presetLoading = true;
  curProgram = 0;
  // Must precede the loop: setParameter stores into the current preset, so with the old number
  // still set, preset n's values would overwrite the preset being left.
  curPreset = n;
  for (int i = 0; i < kNumSoundParams; ++i) setParameter(i, loadValue(presets[n].value[i]));
  updateDisplay();
  presetLoading = false;
}

void CPresetSystemEffect::setPresetName(const char* name) {
  curProgram = 0;
  if (name) storePresetName(presets[curPreset], name);
  updateDisplay();
}

void CPresetSystemEffect::getProgramName(char* name) { readPresetName(presets[curPreset], name); }

void CPresetSystemEffect::setProgramName(char* name) {
  presetstruct& p = presets[curPreset];
  storePresetName(p, name);
  if (editorHooks) {
    // The name is read back so that the editor shows what was kept: of 30 characters, the first 24
    // and a terminator.
    char stored[kPresetNameLen + 1];
    readPresetName(p, stored);
    editorHooks->nameChangedExternal(stored);
  }
}

bool CPresetSystemEffect::getProgramNameIndexed(VstInt32 /*category*/, VstInt32 index, char* text) {
  if (index < 0 || index >= kNumPresets) return false;
  readPresetName(presets[index], text);
  return true;
}

void CPresetSystemEffect::assignController(int param, float value) {
  assignThroughParameter(param, value);
  // Must come second, because the call above may reach controllerChanged, which writes the middle
  // of the step. A value of 0.057 selects controller 7, whose middle is about 0.058; this line
  // restores 0.057.
  midiCCValue[param] = value;  // what the host and the files see
}

void CPresetSystemEffect::controllerChanged(int param) {
  midiCCValue[param] = assignmentValue(midiCC[param]);
}

namespace qrv {

void PresetBank::getName(int preset, PresetNameBytes& bytes) const {
  if (preset < 0 || preset >= kNumPresets) {
    std::memset(bytes, 0, sizeof bytes);
    return;
  }
  std::memcpy(bytes, records[preset].name, sizeof bytes);
}

void PresetBank::setName(int preset, const PresetNameBytes& bytes) {
  if (preset >= 0 && preset < kNumPresets) std::memcpy(records[preset].name, bytes, sizeof bytes);
}

float PresetBank::getValue(int preset, int param) const {
  if (preset < 0 || preset >= kNumPresets || param < 0 || param >= kNumSoundParams) return 0.f;
  return loadValue(records[preset].value[param]);
}

// Changes the record only: even for the current preset, the sound follows when setPresetNo applies
// it. Numbers out of range are ignored.
void PresetBank::setValue(int preset, int param, float value) {
  if (preset >= 0 && preset < kNumPresets && param >= 0 && param < kNumSoundParams)
    storeValue(records[preset].value[param], value);
}

}  // namespace qrv

VstInt32 CPresetSystemEffect::getUniqueID() { return cEffect.uniqueID; }

void CPresetSystemEffect::loadDefaults() {
  if (editorHooks) editorHooks->loadDefaults();
}
