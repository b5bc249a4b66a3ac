// The effect-side half of the preset system: the 61-preset store, the current preset, the
// MIDI controller map and learn/forget state, the host chunk and the factory bank. It knows
// nothing of the sound: the derived effect gives parameters 0 to 47 their meaning.
#pragma once

#include <memory>
#include <mutex>

#include "presets/preseteditorhooks.h"
#include "presets/presetstruct.h"
#include "presets/sharedstore.h"
#include "util/relaxed.h"

namespace qrv {
constexpr int kChunkSize = 13400;

// The host chunk's images: the one being made or read, and the two handed out in turn.
struct ChunkBuffers {
  std::mutex mutex;
  unsigned char work[kChunkSize] = {};
  unsigned char shown[2][kChunkSize] = {};
  int current = 0;
  bool handedOut = false;
};
}  // namespace qrv

class CPresetSystemEffect : public CSharedStore {
 public:
  explicit CPresetSystemEffect(audioMasterCallback audioMaster);
  ~CPresetSystemEffect() override;

  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override = 0;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  void setEditor(AEffEditor* newEditor) override;

  virtual void setPresetNo(long n);
  virtual void setPresetName(const char* name);
  virtual VstInt32 getUniqueID();
  virtual void loadDefaults();
  virtual void initPresets();

  // The store contract (presets/presetstore.h).
  qrv::BankView& bank() { return bankView; }
  const qrv::BankView& bank() const { return bankView; }
  void storeSoundParameter(VstInt32 index, float value) {
    CPresetSystemEffect::setParameter(index, value);
  }
  void startUpPresets();
  static constexpr bool kRelinksAfterPresetLoad = true;
  static constexpr bool kHasChunk = true;

 protected:
  CPresetSystemEditorHooks* presetEditor() const { return editorHooks; }

  qrv::presetstruct* presets = nullptr;  // the records behind bank()
  std::unique_ptr<qrv::ChunkBuffers> chunks;
  // The saved assignment values: what the host, the chunk and the files see of parameters
  // 48 to 95. A value set through those parameters is kept exactly as given.
  qrv::Relaxed<float> midiCCValue[qrv::kNumSoundParams];

 private:
  friend struct PresetStoreProbe;  // the store's own tests compare whole records

  void controllerChanged(int param) override;
  void assignController(int param, float value);  // and keeps the value as given
  CPresetSystemEditorHooks* editorHooks = nullptr;
  qrv::PresetBank bankView;
};
