// The effect-side half of the preset system: the 61-preset store, the current preset, the
// MIDI controller map and learn/forget state, the host chunk and the factory bank. It knows
// nothing of the sound: the derived effect gives parameters 0 to 47 their meaning.
#pragma once

#include "platform/vst/audioeffect.h"
#include "presets/preseteditorhooks.h"
#include "presets/presetstruct.h"
#include "util/relaxed.h"

namespace qrv {
constexpr int kNumControllers = 128;
constexpr long kNoController = 999;  // the one "none" marker of both controller tables
constexpr int kChunkSize = 13400;

}  // namespace qrv

class CPresetSystemEffect : public AudioEffectX {
 public:
  explicit CPresetSystemEffect(audioMasterCallback audioMaster);
  ~CPresetSystemEffect() override;

  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override = 0;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  VstInt32 getProgram() override;
  void setProgram(VstInt32 program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  VstInt32 processEvents(VstEvents* events) override;
  VstInt32 canDo(char* text) override;
  void setEditor(AEffEditor* newEditor) override;

  virtual long getPresetNo();
  virtual void setPresetNo(long n);
  virtual void setPresetName(const char* name);
  virtual void attachMidi(int param, int cc);
  virtual void detachMidiParam(int param);
  virtual void detachMidiCC(int cc);
  virtual long getMidiCC(int param);
  virtual long getMidiParam(int cc);
  virtual bool getMidiActivity();
  virtual void beginLearn();
  virtual void endLearn();
  virtual void setLearnParam(int param);
  virtual void beginCancel();
  virtual void endCancel();
  virtual VstInt32 getUniqueID();
  virtual void loadDefaults();
  virtual void initPresets();
  virtual void initMidi();

  // The store contract (presets/presetstore.h).
  qrv::BankView& bank() { return bankView; }
  const qrv::BankView& bank() const { return bankView; }
  bool isPresetLoading() const { return presetLoading; }
  void storeSoundParameter(VstInt32 index, float value) {
    CPresetSystemEffect::setParameter(index, value);
  }
  void startUpPresets();
  static constexpr bool kRelinksAfterPresetLoad = true;
  static constexpr bool kHasChunk = true;

 protected:
  CPresetSystemEditorHooks* presetEditor() const { return editorHooks; }

  qrv::Relaxed<long> curPreset{0};
  qrv::presetstruct* presets = nullptr;  // the records behind bank()
  unsigned char* chunkBuffer = nullptr;
  qrv::Relaxed<long>* midiCC = nullptr;     // controller for parameter, 48 entries
  qrv::Relaxed<long>* midiParam = nullptr;  // parameter for controller, 128 entries
  qrv::Relaxed<float> midiCCValue[qrv::kNumSoundParams];
  qrv::Relaxed<bool> learnMode{false};
  qrv::Relaxed<long> learnParam{qrv::kNoController};
  qrv::Relaxed<bool> cancelMode{false};
  qrv::Relaxed<bool> presetLoading{false};

 private:
  friend struct PresetStoreProbe;  // the store's own tests compare whole records

  void assignController(int param, float value);
  CPresetSystemEditorHooks* editorHooks = nullptr;
  qrv::PresetBank bankView;
};
